#pragma once
#include "framework/boot/LoadingStep.h"

namespace gatehold {

// The sign-in boot step. Until sign-in is built, the player stays on this device only and the
// step finishes at once.
class SocialConnect : public LoadingStep {
    GATEHOLD_TYPE(SocialConnect)
public:
    void DoLoad(std::function<void()> onDone) override {
        if (onDone) onDone();
    }
};

}  // namespace gatehold
