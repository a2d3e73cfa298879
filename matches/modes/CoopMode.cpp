#include "matches/modes/CoopMode.h"

#include "battle/GameConfig.h"
#include "matches/modes/CoopWaveController.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void CoopMode::OnCreated() {
    GameMode::OnCreated();
    const GameConfig* config = GameConfig::Ins();
    CoopModeConfig = config ? &config->coopMode : nullptr;
    ModeConfig = CoopModeConfig;
}

void CoopMode::Reset() {
    CardPoint = 0;
    CardAddValue = 1;
    Heal = 100;
    AddHeal = 0;
    MainCharacterMobData = nullptr;
    OpponentMobData = nullptr;
    KillingBoss = false;
    BossLevel = 0;
    bossMap.clear();
    bossKilled = 0;
    OpponentKillCount = 0;
    if (const GameConfig* config = GameConfig::Ins()) CoopModeConfig = &config->coopMode;
    if (explosion) explosion->SetActive(false);
    if (smoke) smoke->SetActive(false);
}

std::unique_ptr<WaveController> CoopMode::CreateWaveController(CharacterController& board) {
    return std::make_unique<CoopWaveController>(board);
}

}  // namespace gatehold
