#pragma once
// The play of a PVP match; the match start is reported once the first period runs.
#include "matches/phases/MatchPlayPhase.h"

namespace gatehold {

class PVPMode;

class PVPModePhase : public MatchPlayPhase {
public:
    PVPMode* GameMode = nullptr;

    Phase GetGamePhase() const override { return Phase::PVPPlay; }

protected:
    gatehold::GameMode* TakeMode() override;
    const char* AnalyticsMode() const override { return "Battle"; }
    float PeriodSeconds() const override;
    void OnPlayStarted() override;
};

}  // namespace gatehold
