#pragma once
#include "framework/boot/LoadingStep.h"

namespace gatehold {

// The boot step that loads the animation-texture bundle.
class LoadAnimAsset : public LoadingStep {
    GATEHOLD_TYPE(LoadAnimAsset)
public:
    void DoLoad(std::function<void()> onDone) override;

private:
    platform::Routine LoadRoutine(std::function<void()> onDone);
};

}  // namespace gatehold
