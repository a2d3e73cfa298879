#pragma once
// On the animator state it is attached to: entering the state sets the bool parameter
// `boolName` to `status` and drops pending "combo" and "roll" triggers, so an input queued
// before the state does not carry into it.
#include <string>

#include "platform/animation/StateMachineBehaviour.h"

namespace gatehold {

class BoolOperator1 : public platform::StateMachineBehaviour {
public:
    static constexpr const char* kTypeName = "BoolOperator1";
    static constexpr const char* kComboTrigger = "combo";
    static constexpr const char* kRollTrigger = "roll";

    std::string boolName;
    bool status = false;

    template <class V>
    void Visit(V& v) {
        v("boolName", boolName);
        v("status", status);
    }

    const char* TypeName() const override { return kTypeName; }
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
};

}  // namespace gatehold
