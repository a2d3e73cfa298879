#pragma once
#include "framework/LoadingStep.h"

namespace gatehold {

// The daily-login boot step.
class DoLogin : public LoadingStep {
    GATEHOLD_TYPE(DoLogin)
public:
    void DoLoad(std::function<void()> onDone) override {
        if (onDone) onDone();
    }
};

}  // namespace gatehold
