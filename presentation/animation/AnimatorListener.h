#pragma once
// Sits on an animated model and forwards the attack event of its clips ("OnAttackAnim") to
// whoever drives the model: the hero fires its bullet on it, the boss uses its skill.
#include <functional>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"

namespace gatehold {

class AnimatorListener : public platform::Component, public platform::AnimationEventReceiver {
    GATEHOLD_TYPE(AnimatorListener)
public:
    static constexpr const char* kAttackEvent = "OnAttackAnim";

    std::function<void()> onAttackAnim;

    // Bound to the attack event; calls onAttackAnim when it is set.
    void OnAttackAnim();

    void OnAnimationEvent(const platform::AnimationEvent& event) override;
};

}  // namespace gatehold
