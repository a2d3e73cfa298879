#pragma once
// The play of a Coop match: one Coop play spent, the boss draw with frames held back, the
// mode's set-up, then one second later the first timed period; every frame the mode's step,
// every tick the HUD clock.
#include <cstdint>

#include "matches/phases/PhaseHandler.h"

namespace gatehold {

class CoopMode;

class CoopModePhase : public PhaseHandler {
public:
    CoopMode* GameMode = nullptr;

    Phase GetGamePhase() const override { return Phase::CoopPlay; }
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void OnTick() override;

private:
    // Bumped on every entry and exit, so that a delayed step of a visit that ended does nothing.
    int64_t visit_ = 0;
};

}  // namespace gatehold
