#pragma once
#include "framework/boot/LoadingStep.h"

namespace gatehold {

// The daily-login boot step. It brings the player's stats (with their day count), the
// persistent timers and the package records in, so that what changed while the game was closed
// (and the packages on offer from the start) is current from the first frame, then runs the
// daily update (quest refresh, the day's login, the midnight call). It never holds the boot.
class DoLogin : public LoadingStep {
    GATEHOLD_TYPE(DoLogin)
public:
    void DoLoad(std::function<void()> onDone) override;
};

}  // namespace gatehold
