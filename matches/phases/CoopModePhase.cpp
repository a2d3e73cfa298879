#include "matches/phases/CoopModePhase.h"

#include "battle/GameConfig.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserSaveData.h"
#include "matches/modes/CoopMode.h"

namespace gatehold {

void CoopModePhase::OnMatchEnter() {
    // Spent as the match starts and written at once: leaving the run mid-match gives no play back.
    if (UserSaveData* save = UserSaveData::Ins()) {
        save->UpdateCoopPlayTime();
        save->Save();
    }
}

gatehold::GameMode* CoopModePhase::TakeMode() {
    GameMode = GameManager ? GameManager->coopMode.Get() : nullptr;
    return GameMode;
}

float CoopModePhase::PeriodSeconds() const {
    const GameConfig* config = GameConfig::Ins();
    return static_cast<float>(config ? config->coopTime : 120);
}

}  // namespace gatehold
