#pragma once
// On the animator state it is attached to: counts the seconds spent in the state into the float
// parameter `timerName`, and puts it back to 0 when the state is left.
#include <string>

#include "platform/animation/StateMachineBehaviour.h"

namespace gatehold {

class ResetTimer : public platform::StateMachineBehaviour {
public:
    static constexpr const char* kTypeName = "ResetTimer";

    std::string timerName;
    // Seconds of game time in the state so far.
    float time = 0;

    template <class V>
    void Visit(V& v) {
        v("timerName", timerName);
    }

    const char* TypeName() const override { return kTypeName; }
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
};

}  // namespace gatehold
