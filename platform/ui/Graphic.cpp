/*
 * Works out a graphic's visibility on demand by multiplying alphas up the parent chain, caching
 * nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace gatehold::platform {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

float Graphic::DrawnAlpha() const {
    float alpha = color.a;
    // The walk starts at the graphic's own object, so a UIElement beside it counts too: 0.5 there
    // under 0.5 gives a quarter.
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        if (auto* element = o->GetComponent<UIElement>()) alpha *= element->Alpha();
    return alpha;
}

bool Graphic::IsDrawn() const {
    return IsActiveAndEnabled() && Canvas::Of(gameObject()) != nullptr && DrawnAlpha() > 0;
}

}  // namespace gatehold::platform
