/*
 * Multiplies the graphic's colour by a grey and later restores the saved one.
 */
#include "presentation/widgets/UIGreyEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace gatehold {

void UIGreyEffect::SetOn(bool on) {
    // A repeated switch-on would otherwise save the grey as the own colour: red 0.8 shows as 0.4,
    // then 0.2.
    if (on == on_) return;
    on_ = on;
    auto* graphic = GetComponent<platform::Graphic>();
    if (!graphic) return;
    if (on) {
        own_ = graphic->color;
        graphic->color = {own_.r * kGrey.r, own_.g * kGrey.g, own_.b * kGrey.b, own_.a * kGrey.a};
    } else {
        graphic->color = own_;
    }
}

}  // namespace gatehold
