/*
 * Fills in what MatchPlayPhase needs for a PVP match: the mode taken from the game manager, a
 * period from the config (120 seconds without one) and the report of the start.
 */
#include "matches/phases/PVPModePhase.h"

#include "battle/GameConfig.h"
#include "battle/match/GameManager.h"
#include "matches/modes/PVPMode.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

gatehold::GameMode* PVPModePhase::TakeMode() {
    GameMode = GameManager ? GameManager->pvpMode.Get() : nullptr;
    return GameMode;
}

float PVPModePhase::PeriodSeconds() const {
    const GameConfig* config = GameConfig::Ins();
    return static_cast<float>(config ? config->pvpTime : 120);
}

void PVPModePhase::OnPlayStarted() {
    TrackingController::TrackingStatusMatch("Start");
}

}  // namespace gatehold
