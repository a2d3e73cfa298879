#pragma once
// The play of a Coop match: one Coop play spent as it is entered; no match start is reported.
#include "matches/phases/MatchPlayPhase.h"

namespace gatehold {

class CoopMode;

class CoopModePhase : public MatchPlayPhase {
public:
    CoopMode* GameMode = nullptr;

    Phase GetGamePhase() const override { return Phase::CoopPlay; }

protected:
    gatehold::GameMode* TakeMode() override;
    const char* AnalyticsMode() const override { return "Dual"; }
    float PeriodSeconds() const override;
    void OnMatchEnter() override;
};

}  // namespace gatehold
