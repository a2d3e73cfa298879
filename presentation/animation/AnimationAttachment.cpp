/*
 * Finds this object's own model, caches it, and hands it to the other model's Attach during a
 * single Update.
 */
#include "presentation/animation/AnimationAttachment.h"

#include "platform/Log.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

AnimationInstancing* AnimationAttachment::Own() {
    if (!own_) own_ = platform::Ref<AnimationInstancing>(gameObject().GetComponent<AnimationInstancing>());
    return own_.Get();
}

void AnimationAttachment::Update() {
    if (!initialize && !boneName.empty() && animationInstancing) {
        if (AnimationInstancing* own = Own()) {
            animationInstancing->Attach(boneName, *own);
            // Set only on success, so enabling the component again retries a failed attachment but
            // does not repeat a finished one.
            initialize = true;
        } else {
            platform::Log::Warning("AnimationAttachment on '" + gameObject().Name() + "': the object has no instanced model");
        }
    }
    SetEnabled(false);
}

}  // namespace gatehold
