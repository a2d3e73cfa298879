#pragma once
#include <vector>

#include "framework/boot/LoadingStep.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Object.h"

namespace gatehold {

// Sets the application up, starts the outside services, runs the boot steps one after the other
// (each a frame after the one before) and hands over to the scene loader.
class BootLoader : public platform::Component {
    GATEHOLD_TYPE(BootLoader)
public:
    int32_t step = -1;
    std::vector<platform::Ref<LoadingStep>> loadingSteps;
    platform::Ref<LoadingStep> currLoadingStep;
    platform::Executer executer;
    bool isShowLog = true;

    // Frames between the loader's first frame and the first step.
    static constexpr int kFirstStepDelayFrames = 3;

    template <class V>
    void Visit(V& v) {
        v("isShowLog", isShowLog);
    }

protected:
    void OnCreated() override;
    void Start() override;

private:
    void UpdateLoadingStep();
    void DoLoad();
};

}  // namespace gatehold
