#pragma once
// The mob of a small mob's own template (a boss's egg): a plain mob with an animator and the
// name the trace shows it by.
#include <string>

#include "battle/mobs/MobController.h"
#include "platform/animation/Animator.h"

namespace gatehold {

class MiniMobController : public MobController {
    GATEHOLD_TYPE(MiniMobController)
public:
    std::string displayName;

    template <class V>
    void Visit(V& v) {
        MobController::Visit(v);
        v("displayName", displayName);
    }

    platform::Animator* Animator() const {
        if (!animatorLooked_) {
            animatorLooked_ = true;
            animator_ = platform::Ref<platform::Animator>(gameObject().GetComponentInChildren<platform::Animator>(true));
        }
        return animator_.Get();
    }
    std::string DisplayName() const override { return displayName.empty() ? MobController::DisplayName() : displayName; }

private:
    mutable bool animatorLooked_ = false;
    mutable platform::Ref<platform::Animator> animator_;
};

}  // namespace gatehold
