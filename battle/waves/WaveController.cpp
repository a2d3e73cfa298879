/*
 * Prepares and spawns what one board's driver is responsible for. UpdateWave fills the data of a
 * wave's groups, SetCurrentGroup then points CurrentMobData at one of them, and the spawn methods
 * hand data to the board. Mini-bosses take a separate path, built from their own rows with a
 * BossID that moves on from one to the next.
 */
#include "battle/waves/WaveController.h"

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/MiniBossData.h"
#include "battle/mobs/MobController.h"
#include "battle/waves/GameMode.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace gatehold {

namespace {
void TraceSpawn(const CharacterController& board, const char* kind, const HeroMobData& data, const MobController& mob) {
    if (!MatchTrace::On()) return;
    MatchTrace::Line(std::string("spawn ") + MatchTrace::Side(board) + " #" + std::to_string(board.SpawnCount) + " " + kind +
                     " " + data.heroData.Detail.Name() + " star " + std::to_string(data.heroData.Star) + " wave " +
                     std::to_string(data.wave) + " health " + std::to_string(mob.MaxHeal) + " speed " +
                     MatchTrace::Seconds(mob.BaseSpeed));
}
}  // namespace

void WaveController::UpdateWave(const GameMode& mode, int32_t wave) {
    const WaveConfig* row = mode.WaveConfig;
    if (!row) return;
    const GameConfig* config = GameConfig::Ins();
    // Group numbers start at 1, so there is one slot more than groups and slot 0 stays false.
    ready_.assign(row->mobGroups.size() + 1, false);
    for (size_t i = 0; i < row->mobGroups.size(); ++i) {
        const auto g = static_cast<int32_t>(i + 1);
        auto& data = CurrentMobGroup[g];
        // Data is made once per group number and overwritten in later waves, so its address stays
        // the same.
        if (!data) data = GetHeroMobData();
        const MobGroupConfig& group = row->mobGroups[i];
        // GameMode passes over these groups too, so they need no hero and log no error.
        if (group.amount <= 0) continue;
        std::optional<HeroData> hero = GetHeroData(group, g);
        if (!hero) {
            platform::Log::Error("Wave " + std::to_string(wave) + " group " + std::to_string(g) +
                                 ": the board has no hero for it, so the group sends nothing");
            continue;
        }
        data->wave = wave;
        data->heroData = std::move(*hero);
        data->additionSpeed = mode.AdditionMobSpeed;
        data->gold = config ? config->mobGold : 2;
        ready_[static_cast<size_t>(g)] = true;
    }
}

void WaveController::SetCurrentGroup(int32_t groupId) {
    // The map can still hold an earlier wave's data for this number; the ready flag keeps that
    // from being sent.
    const bool ready = groupId > 0 && static_cast<size_t>(groupId) < ready_.size() && ready_[static_cast<size_t>(groupId)];
    auto it = CurrentMobGroup.find(groupId);
    CurrentMobData = ready && it != CurrentMobGroup.end() ? it->second.get() : nullptr;
}

MobController* WaveController::SpawnHeroMob(HeroMobData* data) {
    if (!data) return nullptr;
    MobController* mob = Character->SpawnHeroMob(*data);
    if (mob) TraceSpawn(*Character, "mob", *data, *mob);
    return mob;
}

MobController* WaveController::SpawnMiniBoss(const GameMode& mode) {
    const GameModeConfig* config = mode.ModeConfig;
    const MiniBossConfig* row = config ? config->FindMiniBoss(BossID) : nullptr;
    if (!row) {
        platform::Log::Error("Mini-boss " + std::to_string(BossID) + " has no row: none is spawned");
        return nullptr;
    }
    MiniBossData data(*row);
    data.wave = mode.CurrentWave;
    data.gold = row->gold;
    // The multiplier is a share on top of the row's health: 0 leaves 1000 as it is, 0.5 makes it
    // 1500.
    data.heal = platform::math::RoundToInt64(static_cast<float>(MiniBossHealMultiply + 1) * static_cast<float>(row->heal));
    data.customTransformScale = row->transformScale;
    ++BossID;
    // Raised after this boss's health was worked out, so the first boss from the last row keeps
    // the plain value. With a fakeHealMultiply of 0.5, the next one made from that row has half as
    // much again.
    if (row == &config->miniBossConfigs.back()) MiniBossHealMultiply += config->fakeHealMultiply;
    // BossID has already moved on, so a mini-boss the board refuses is not tried again.
    MobController* mob = Character->SpawnHeroMob(data);
    if (mob) TraceSpawn(*Character, "mini-boss", data, *mob);
    return mob;
}

}  // namespace gatehold
