/*
 * Plays two boards that each lose hearts at their own gate. Reset clears the boss-fight state and
 * both gates, and SetUp refreshes the settings before the base set-up runs. OnModReachGate turns a
 * mob's damage into lost hearts and passes a boss on to the shared boss-fight count.
 */
#include "matches/modes/PVPMode.h"

#include <algorithm>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/data/UserSaveData.h"
#include "matches/modes/PVPWaveController.h"

namespace gatehold {

void PVPMode::OnCreated() {
    BossFightMode::OnCreated();
    const GameConfig* config = GameConfig::Ins();
    ModeConfig = config ? &config->pvpMode : nullptr;
}

void PVPMode::Reset() {
    ResetBossFights();
    if (mcGate) mcGate->Reset();
    if (opponentGate) opponentGate->Reset();
}

void PVPMode::SetUp() {
    // The asset may have been reloaded since the mode was made.
    if (const GameConfig* config = GameConfig::Ins()) ModeConfig = &config->pvpMode;
    GameMode::SetUp();
    BeginMatch();
    ShowPathGuideOnce(&UserSaveData::guidePVPPath);
}

std::unique_ptr<WaveController> PVPMode::CreateWaveController(CharacterController& board) {
    return std::make_unique<PVPWaveController>(board);
}

void PVPMode::OnModReachGate(CharacterController* board, MobController* mob) {
    if (!board || !mob) return;
    // A mob without data costs one heart and is not taken for a boss. Damage, boss flag and name
    // are all read before Deactive, so nothing below depends on what it leaves of them.
    const int32_t damage = mob->Data ? mob->Data->damage : 1;
    const bool boss = mob->Data && mob->Data->isBoss;
    const std::string name = MatchTrace::On() ? mob->DisplayName() : std::string();
    mob->Deactive();
    const int32_t before = board->Heart;
    // Only the logged result stops at 0: with 2 hearts and 3 damage the line says 2 -> 0, while
    // AddHeart is given the full -3.
    if (MatchTrace::On())
        MatchTrace::Line(std::string("gate ") + MatchTrace::Side(*board) + " hit by " + (name.empty() ? "a mob" : name) +
                         ": hearts " + std::to_string(before) + " -> " + std::to_string(std::max(0, before - damage)));
    board->AddHeart(-damage);
    // Started is read after the hearts are taken, so a boss is not counted if that loss has
    // stopped the match.
    if (Started && boss) UpdateBossKilled(mob);
    CharacterGate* gate = board == mainCharacter.Get() ? mcGate.Get() : opponentGate.Get();
    if (gate) gate->PlayExploseWithoutSmoke();
    if (board == mainCharacter.Get()) {
        const GameConfig* config = GameConfig::Ins();
        GameManager::PlayCameraHitEffect(config ? config->hitEffectDuration : 0.5f);
    }
}

}  // namespace gatehold
