#include "presentation/animation/AnimatorListener.h"

namespace gatehold {

void AnimatorListener::OnAttackAnim() {
    // A copy: the handler may set a new one (or clear it) while it runs.
    if (auto handler = onAttackAnim) handler();
}

void AnimatorListener::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == kAttackEvent) OnAttackAnim();
}

}  // namespace gatehold
