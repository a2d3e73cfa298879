#pragma once
// Scales a root canvas so that a layout authored at the design size fits the screen: the scale
// factor blends the width ratio and the height ratio (in log space) by `matchWidthOrHeight`
// (0: match the width, 1: the height).
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold::platform {

class CanvasScaler : public Component {
    GATEHOLD_TYPE(CanvasScaler)
public:
    static constexpr Vector2 kDesignSize{1080, 1920};

    Vector2 referenceResolution = kDesignSize;
    float matchWidthOrHeight = 0;

    template <class V>
    void Visit(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }

    // Canvas units to pixels for the current screen size.
    float ScaleFactor() const;
};

}  // namespace gatehold::platform
