#include "presentation/animation/ResetTimer.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"

namespace gatehold {

// An animator that is switched off leaves its state without an exit; a pooled model played
// again must not count on from where it was.
void ResetTimer::OnStateEnter(platform::Animator&, const platform::AnimatorStateInfo&, int) { time = 0; }

void ResetTimer::OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
    time += platform::Time::deltaTime();
    animator.SetFloat(timerName, time);
}

void ResetTimer::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
    time = 0;
    animator.SetFloat(timerName, 0);
}

}  // namespace gatehold
