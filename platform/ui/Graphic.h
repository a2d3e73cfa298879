#pragma once
// Base of the drawn elements (labels and images): a colour, and whether the element catches
// pointer events (`raycastTarget`). Only live graphics under a canvas catch events.
// Labels and images report their content's size to layouts.
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace gatehold::platform {

class RectTransform;

class Graphic : public Component, public ILayoutElement {
    GATEHOLD_TYPE(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    template <class V>
    void Visit(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    RectTransform& rectTransform() const;
    // Whether the UI would draw it: live, under a canvas, and not fully transparent through the
    // alpha of the show/hide elements above it.
    bool IsDrawn() const;
    // The alpha the element is drawn with (its colour's, times every UIElement above it).
    float DrawnAlpha() const;
    // Labels and images report their content's size to layouts (ILayoutElement); the base has
    // no opinion.
};

}  // namespace gatehold::platform
