/*
 * Plays a reward as objects that drop, bounce and then fly to the target. Collect lets the base
 * class take the request, then spawns up to MaxCount clones, each with its own random duration,
 * spread and scale. The landing callback hands a clone on to FlyToTarget; a clone that cannot be
 * made is reported lost.
 */
#include "presentation/AnimDropConfig.h"

#include <memory>

#include "platform/engine/Tween.h"

namespace gatehold {

using platform::GameObject;
using platform::Ref;

void AnimDropConfig::OnCreated() {
    AnimConfig::OnCreated();
    expand = Range::By(-expandX, expandX);
}

void AnimDropConfig::Collect(int32_t requestAmount) {
    // A handler above this config in the tree may play before this config's creation hook runs.
    if (!IsCreated()) expand = Range::By(-expandX, expandX);
    AnimConfig::Collect(requestAmount);
    Ref<AnimDropConfig> self(this);
    for (int32_t i = 0; i < MaxCount; ++i) {
        const float d = dropDuration.Random();
        const float e = expand.Random();
        // The sign of the spread, so padding pushes outwards: with paddingX 20, e = -60 ends at
        // -80 and e = 60 at 80, while e = 0 gets no padding.
        const float s = e > 0 ? 1.0f : (e < 0 ? -1.0f : 0.0f);
        GameObject* object = nullptr;
        if (Template) {
            object = RequireClone(Template, scale.Random());
        } else {
            EnsureIconPrefab();
            object = RequireIconClone(TemplateRef{kIconPrefab}, scale.Random());
        }
        if (!object) {
            ReportLost();
            continue;
        }
        const platform::Vector3 from = transform().Position();
        Ref<GameObject> flying(object);
        // Shared by both callbacks, which outlive this loop pass; it tells the kill handler
        // whether the landing took place.
        auto handedOn = std::make_shared<bool>(false);
        platform::Tweens::MoveX(object->transform, from.x + e + paddingX * s, d)->SetEase(platform::Ease::Linear);
        platform::Tweens::MoveY(object->transform, from.y - dropY, d)
            ->SetEase(platform::Ease::OutBounce, overshoot)
            ->OnComplete([self, flying, handedOn] {
                if (!self || !flying) return;
                *handedOn = true;
                self->FlyToTarget(*flying, self->flyDuration.Random());
            })
            ->OnKill([self, handedOn] {
                if (self) self->ReportLostUnlessHandedOn(handedOn);
            });
    }
}

}  // namespace gatehold
