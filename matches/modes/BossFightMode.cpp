#include "matches/modes/BossFightMode.h"

#include <algorithm>
#include <optional>
#include <string>

#include "battle/board/CharacterController.h"
#include "battle/bosses/BossController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/data/UserSaveData.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "presentation/world/SplineFollower.h"

namespace gatehold {

void BossFightMode::OnCreated() {
    GameMode::OnCreated();
    for (auto* board : {mainCharacter.Get(), opponent.Get()})
        if (board)
            board->onMobReachGate.Add([this](CharacterController* b, MobController* m) { OnModReachGate(b, m); });
    if (mainCharacter) mainCharacter->onKillMob.Add([this](MobController* m) { OnCharacterKillMob(m); });
    if (opponent) opponent->onKillMob.Add([this](MobController* m) { OnOpponentKillMob(m); });
    // However a mob leaves a board during a boss fight (killed by anyone, at a gate), the fight
    // may be over: an egg reaching the gate after both bosses are gone must end it too.
    for (auto* board : {mainCharacter.Get(), opponent.Get()})
        if (board) board->onMobLeave.Add([this](CharacterController*, MobController* m) {
            if (KillingBoss) UpdateBossKilled(m);
        });
}

void BossFightMode::BeginMatch() {
    ++generation_;
    KillingBoss = false;
    bossKilled = 0;
    OpponentKillCount = 0;
}

void BossFightMode::ResetBossFights() {
    KillingBoss = false;
    BossLevel = 0;
    bossKilled = 0;
    bossMap.clear();
    OpponentKillCount = 0;
}

void BossFightMode::ShowPathGuideOnce(bool UserSaveData::*flag) {
    platform::GameObject* guide = guidePath.Get();
    if (!guide) return;
    UserSaveData* save = UserSaveData::Ins();
    const bool show = save && save->*flag;
    guide->SetActive(show);
    if (!show) return;
    save->*flag = false;
    save->dirty = true;
    if (GameManager) GameManager->Executer.DelayRealtime(5, [ref = platform::Ref<platform::GameObject>(guide)] {
        if (ref) ref->SetActive(false);
    });
}

void BossFightMode::DoUpdate() {
    if (!SpawnMobEnabled) return;
    // The frame of the time-out spawns nothing: a mob spawned after the boards were held still
    // would walk on through the pull-back.
    if (GameManager && GameManager->TimeOut <= platform::Time::time()) {
        SpawnMobEnabled = false;
        OnTimeOut();
        return;
    }
    GameMode::DoUpdate();
}

void BossFightMode::StopGame() {
    ++generation_;
    KillingBoss = false;
    GameMode::StopGame();
}

void BossFightMode::OnTimeOut() {
    if (MatchTrace::On()) MatchTrace::Line("period " + std::to_string(Periods) + " ends");
    if (!BossConfig) {
        // No boss row (a content error the check reports): the next period starts at once.
        platform::Log::Error(std::string(ModeName()) + ": no boss was drawn, so the time-out starts no boss fight");
        SpawnMobEnabled = true;
        SetDuration(Duration);
        UpdateNextWave(true);
        return;
    }
    // Both boards hold still: heroes stop, mobs stop where they are.
    for (CharacterController* board : {mainCharacter.Get(), opponent.Get()}) {
        if (!board) continue;
        board->Pause();
        for (auto& mob : board->Mobs)
            if (MobController* m = mob.Get())
                if (SplineFollower* follower = m->Follower()) follower->Pause();
    }
    if (!GameManager) return;
    const int64_t generation = generation_;
    platform::Ref<BossFightMode> self(this);
    GameManager->Executer.Delay(0.5, [self, generation] {
        if (!self || self->generation_ != generation) return;
        // The mobs are drawn back to the start of their path before the boss takes them in; a
        // mob both boards list (on a shared path) is drawn once, by the first board.
        std::vector<const MobController*> drawn;
        for (CharacterController* board : {self->mainCharacter.Get(), self->opponent.Get()}) {
            if (!board || board->splines.empty() || !board->splines.front()) continue;
            const platform::Vector3 start = board->splines.front()->WorldPoint(0);
            const bool shared = !board->SharedMobs.empty();
            for (auto& mob : board->Mobs) {
                MobController* m = mob.Get();
                if (!m) continue;
                if (shared) {
                    if (std::find(drawn.begin(), drawn.end(), m) != drawn.end()) continue;
                    drawn.push_back(m);
                }
                platform::Tweens::Move(m->transform(), start, 1)->SetTarget(&m->gameObject());
            }
        }
        if (self->GameManager) self->GameManager->Executer.Delay(1.0, [self, generation] {
            if (self && self->generation_ == generation) self->StartBossFight();
        });
    });
}

void BossFightMode::StartBossFight() {
    // A match that ended meanwhile gets no boss.
    if (!Started || !BossConfig) return;
    ++BossLevel;
    auto it = bossMap.find(BossConfig->id);
    if (it == bossMap.end()) it = bossMap.emplace(BossConfig->id, BossData(*BossConfig)).first;
    BossData& kind = it->second;
    kind.wave = BossLevel;
    if (MatchTrace::On())
        MatchTrace::Line("boss fight " + std::to_string(BossLevel) + ": " + kind.bossConfig.name + " round " + std::to_string(BossLevel));
    bossKilled = 0;
    bossesGone_.clear();
    KillingBoss = true;
    const bool ownCopy = EachBoardOwnBossCopy();
    // A mob both boards list (on a shared path) gives its health to the first board's boss alone.
    std::vector<const MobController*> taken;
    for (CharacterController* board : {mainCharacter.Get(), opponent.Get()}) {
        if (!board) continue;
        for (const MobController* m : taken) board->RemoveMob(m);
        if (!board->SharedMobs.empty())
            for (const auto& m : board->Mobs) taken.push_back(m.Raw());
        std::optional<BossData> copy;
        if (ownCopy) copy.emplace(kind);
        BossData& fought = copy ? *copy : kind;
        BossController* boss = board->SpawnBoss(fought);
        if (boss && MatchTrace::On())
            MatchTrace::Line(std::string("spawn ") + MatchTrace::Side(*board) + " #" + std::to_string(boss->SpawnNumber) + " boss " +
                             fought.bossConfig.name + " round " + std::to_string(fought.wave) + " health " +
                             std::to_string(boss->MaxHeal) + " speed " + MatchTrace::Seconds(boss->BaseSpeed) + " added " +
                             std::to_string(fought.additionHeal));
        board->Resume();
    }
    GameBroker::Notify(GameBroker::Scope::Boss);
    // Neither boss came (a template that makes none): nothing would ever end the fight.
    CheckBossFightOver();
}

void BossFightMode::CheckBossFightOver() {
    if (!KillingBoss || !Started) return;
    for (CharacterController* board : {mainCharacter.Get(), opponent.Get()})
        if (board && !board->Mobs.empty()) return;
    EndBossFight();
}

void BossFightMode::EndBossFight() {
    KillingBoss = false;
    if (MatchTrace::On())
        MatchTrace::Line("boss fight " + std::to_string(BossLevel) + " over, " + std::to_string(bossKilled) + " bosses gone");
    if (!GameManager) return;
    const int64_t generation = generation_;
    const float resume = ResumeDelay();
    platform::Ref<BossFightMode> self(this);
    RandomBoss(1, [self, generation, resume] {
        if (!self || self->generation_ != generation || !self->GameManager) return;
        self->GameManager->Executer.Delay(resume, [self, generation] {
            if (!self || self->generation_ != generation || !self->Started) return;
            self->SpawnMobEnabled = true;
            self->SetDuration(self->Duration);
            self->UpdateNextWave(true);
        });
    });
}

void BossFightMode::OnCharacterKillMob(MobController* mob) {
    if (mainCharacter) ++mainCharacter->KillCount;
    if (KillingBoss) UpdateBossKilled(mob);
}

void BossFightMode::OnOpponentKillMob(MobController* mob) {
    ++OpponentKillCount;
    if (KillingBoss) UpdateBossKilled(mob);
}

bool BossFightMode::Listed(const MobController* mob) const {
    for (const CharacterController* board : {mainCharacter.Get(), opponent.Get()})
        if (board && std::any_of(board->Mobs.begin(), board->Mobs.end(), [mob](const platform::Ref<MobController>& m) {
                return m.Raw() == mob;
            }))
            return true;
    return false;
}

void BossFightMode::UpdateBossKilled(MobController* mob) {
    // Once per boss, and only once it has left every board: a kill and its leaving the board both
    // come here, and a boss on a shared path is listed by both boards until both have let it go.
    if (mob && mob->Data && mob->Data->isBoss && !Listed(mob)) {
        const std::pair<const MobController*, uint32_t> life{mob, mob->PoolLife()};
        if (std::find(bossesGone_.begin(), bossesGone_.end(), life) == bossesGone_.end()) {
            bossesGone_.push_back(life);
            ++bossKilled;
        }
    }
    CheckBossFightOver();
}

}  // namespace gatehold
