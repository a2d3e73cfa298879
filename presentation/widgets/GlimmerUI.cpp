#include "presentation/widgets/GlimmerUI.h"

#include <memory>

#include "platform/engine/GameObject.h"

namespace gatehold {

using platform::Vector2;

void GlimmerUI::OnCreated() { background_ = platform::Ref<platform::RectTransform>(&platform::RectTransform::Of(gameObject())); }

Vector2 GlimmerUI::EdgePosition(float side) const {
    const float wb = background_ ? background_->Width() : 0;
    const float wg = glimmer ? glimmer->Width() : 0;
    return {side * (wb / 2 + wg / 2), 0};
}

void GlimmerUI::Start() {
    if (glimmer) glimmer->SetLocalPosition(EdgePosition(-1));
    Wait();
}

void GlimmerUI::Wait() {
    if (!glimmer) return;
    // A delay of the tweening library, like the sweep: it goes on while the node is hidden, and
    // dies with this component.
    platform::Ref<GlimmerUI> self(this);
    wait_ = platform::Tweens::Value(0, 0, 0, [](float) {})
                ->SetDelay(frequency)
                ->SetTarget(this)
                ->OnComplete([self] {
                    if (self) self->Sweep();
                });
}

void GlimmerUI::Sweep() {
    wait_.reset();
    if (!glimmer) return;
    // Widths are read at every sweep, so a resized node is swept over its new width.
    const Vector2 from = EdgePosition(-1);
    const Vector2 to = EdgePosition(1);
    glimmer->SetLocalPosition(from);
    if (!IsActiveAndEnabled()) {
        Wait();
        return;
    }
    platform::Ref<GlimmerUI> self(this);
    platform::Ref<platform::RectTransform> stripe = glimmer.AsRef();
    sweep_ = platform::Tweens::Value(0, 1, kSweepSeconds,
                                     [stripe, from, to](float e) {
                                         if (stripe) stripe->SetLocalPosition(e >= 1 ? to : from + (to - from) * e);
                                     })
                 ->SetEase(platform::Ease::Linear)
                 ->SetTarget(this)
                 ->OnComplete([self] {
                     if (!self) return;
                     self->sweep_.reset();
                     self->Wait();
                 });
}

void GlimmerUI::OnDestroy() {
    if (sweep_) sweep_->Kill();
    if (wait_) wait_->Kill();
    sweep_.reset();
    wait_.reset();
}

}  // namespace gatehold
