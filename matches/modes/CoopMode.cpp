/*
 * Runs a match in which two boards guard one gate and mob health climbs with each spawn.
 * OnUpdateGroup picks up the data of both boards' current groups, UpdatePreSpawnMob writes Heal
 * into it and UpdatePostSpawnMob raises Heal for the next spawn. Where there is a shared path, a
 * mob passes OnModReachGate twice: once to be moved onto that path, once to end the match.
 */
#include "matches/modes/CoopMode.h"

#include <string>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/HeroCoopMobData.h"
#include "framework/data/UserSaveData.h"
#include "matches/modes/CoopWaveController.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"
#include "presentation/world/SplineFollower.h"

namespace gatehold {

void CoopMode::TakeConfig() {
    const GameConfig* config = GameConfig::Ins();
    CoopModeConfig = config ? &config->coopMode : nullptr;
    ModeConfig = CoopModeConfig;
}

void CoopMode::OnCreated() {
    BossFightMode::OnCreated();
    TakeConfig();
}

// SetUp leaves Heal, AddHeal and the card points as they are, so this has to run before a new
// match; the partner search calls it on entry.
void CoopMode::Reset() {
    CardPoint = 0;
    CardAddValue = 1;
    Heal = kStartHeal;
    AddHeal = 0;
    MainCharacterMobData = nullptr;
    OpponentMobData = nullptr;
    ResetBossFights();
    TakeConfig();
    if (explosion) explosion->SetActive(false);
    if (smoke) smoke->SetActive(false);
}

void CoopMode::SetUp() {
    TakeConfig();
    GameMode::SetUp();
    BeginMatch();
    // The drivers were made anew: the old groups' data is gone with them.
    MainCharacterMobData = nullptr;
    OpponentMobData = nullptr;
    GameBroker::Notify(GameBroker::Scope::CardPoint);
    ShowPathGuideOnce(&UserSaveData::guideCoopPath);
}

std::unique_ptr<WaveController> CoopMode::CreateWaveController(CharacterController& board) {
    return std::make_unique<CoopWaveController>(board);
}

// The cast gives null for data of another type, and UpdatePreSpawnMob then skips that board.
void CoopMode::OnUpdateGroup() {
    // None when the board has nothing to send for the group (a group naming no hero).
    MainCharacterMobData = CharacterWaveController ? dynamic_cast<HeroCoopMobData*>(CharacterWaveController->CurrentMobData) : nullptr;
    OpponentMobData = OpponentWaveController ? dynamic_cast<HeroCoopMobData*>(OpponentWaveController->CurrentMobData) : nullptr;
}

void CoopMode::UpdatePreSpawnMob() {
    if (MainCharacterMobData) MainCharacterMobData->heal = Heal;
    if (OpponentMobData) OpponentMobData->heal = Heal;
}

// With Heal at 100 and AddHeal at 10, successive spawns get 100, 110 and 120; the next wave makes
// AddHeal 20.
void CoopMode::UpdatePostSpawnMob() { Heal = platform::math::AddSaturated(Heal, AddHeal); }

void CoopMode::UpdateNextWave(bool noDelay) {
    GameMode::UpdateNextWave(noDelay);
    AddHeal = platform::math::AddSaturated(AddHeal, kHealGrowthPerWave);
    // Copied before the step can rise below, so a raise counts from the next wave on: with
    // addCardAfterWave at 5, wave 5 still pays the old step and wave 6 pays one more.
    const int32_t added = CardAddValue;
    CardPoint = platform::math::AddSaturated(CardPoint, added);
    // A setting of 0 or less never raises the step.
    const int32_t every = CoopModeConfig ? CoopModeConfig->addCardAfterWave : 0;
    if (every > 0 && CurrentWave % every == 0) CardAddValue = platform::math::AddSaturated(CardAddValue, 1);
    if (MatchTrace::On())
        MatchTrace::Line("card points " + std::to_string(CardPoint) + " (+" + std::to_string(added) + " a wave)");
    GameBroker::Notify(GameBroker::Scope::CardPoint);
}

void CoopMode::OnModReachGate(CharacterController* owner, MobController* mob) {
    if (!owner || !mob) return;
    CharacterController* other = owner == mainCharacter.Get() ? opponent.Get() : mainCharacter.Get();
    SplinePath* shared = sharedSpline.Get();
    const SplineFollower* follower = mob->Follower();
    const bool onShared = follower && follower->Spline() == shared;
    // The path being followed tells the two arrivals apart; a mob without a follower counts as not
    // yet on the shared path.
    if (shared && !onShared) {
        // Each board now answers the mob's death for itself, and pays only for its own kill.
        mob->onDead.Clear();
        // The owner dropped the mob when it arrived, so it has to be listed again here, on both
        // boards.
        owner->AddSharedMob(mob);
        if (other) other->AddSharedMob(mob);
        mob->SetPath(shared);
        if (MatchTrace::On())
            MatchTrace::Line(std::string("shared ") + MatchTrace::Side(*owner) + " #" + std::to_string(mob->SpawnNumber) + " " +
                             mob->DisplayName() + ": onto the shared path");
        return;
    }
    // The common gate (a field without a shared path has it at the private path's end).
    if (MatchTrace::On())
        MatchTrace::Line(std::string("common gate reached by ") + MatchTrace::Side(*owner) + " #" + std::to_string(mob->SpawnNumber) +
                         " " + mob->DisplayName());
    // The owner has already dropped the mob, but the other board may still list it from the shared
    // path.
    if (other) other->RemoveMob(mob);
    mob->Deactive();
    owner->Lose();
}

void CoopMode::PlayExplose() {
    if (explosion) explosion->SetActive(true);
    if (smoke) smoke->SetActive(true);
}

}  // namespace gatehold
