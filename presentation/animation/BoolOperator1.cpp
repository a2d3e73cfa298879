#include "presentation/animation/BoolOperator1.h"

#include "platform/animation/Animator.h"

namespace gatehold {

void BoolOperator1::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
    animator.SetBool(boolName, status);
    // Controllers without these triggers have nothing to reset; asking would only log.
    for (const char* trigger : {kComboTrigger, kRollTrigger})
        if (animator.HasParameter(trigger)) animator.ResetTrigger(trigger);
}

}  // namespace gatehold
