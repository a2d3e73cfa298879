/*
 * Drops each icon with two tweens of one duration, sideways and down, and hangs the flight to the
 * target on the downward one alone. Icons that get no clone are reported lost at once.
 */
#include "presentation/effects/AnimDropConfig.h"

#include "platform/engine/Tween.h"

namespace gatehold {

using platform::GameObject;

void AnimDropConfig::OnCreated() {
    AnimConfig::OnCreated();
    expand = Range::By(-expandX, expandX);
}

void AnimDropConfig::Collect(int32_t requestAmount) {
    // A handler above this config in the tree may play before this config's creation hook runs.
    if (!IsCreated()) expand = Range::By(-expandX, expandX);
    AnimConfig::Collect(requestAmount);
    for (int32_t i = 0; i < MaxCount; ++i) {
        const float d = dropDuration.Random();
        const float e = expand.Random();
        // The padding pushes the drift outward on its own side: with paddingX 50, a drift of 120
        // ends at 170 and one of -30 at -80, while 0 stays 0.
        const float s = e > 0 ? 1.0f : (e < 0 ? -1.0f : 0.0f);
        GameObject* object = RequireRequestClone(TemplateRef{kIconPrefab}, scale.Random());
        if (!object) {
            ReportLost();
            continue;
        }
        const platform::Vector3 from = transform().Position();
        platform::Tweens::MoveX(object->transform, from.x + e + paddingX * s, d)->SetEase(platform::Ease::Linear);
        FlyToTargetAfter(*platform::Tweens::MoveY(object->transform, from.y - dropY, d)
                              ->SetEase(platform::Ease::OutBounce, overshoot),
                         *object, flyDuration);
    }
}

}  // namespace gatehold
