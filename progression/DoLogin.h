#pragma once
#include "framework/LoadingStep.h"

namespace gatehold {

// The daily-login boot step. It brings the persistent timers in, so that countdowns that ran
// while the game was closed are current from the first frame.
class DoLogin : public LoadingStep {
    GATEHOLD_TYPE(DoLogin)
public:
    void DoLoad(std::function<void()> onDone) override;
};

}  // namespace gatehold
