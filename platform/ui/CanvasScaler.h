#pragma once
// Scales a root canvas so that a layout authored at the design size fits the screen: the scale
// factor blends the width ratio and the height ratio (in log space) by `matchWidthOrHeight`
// (0: match the width, 1: the height).
#include <vector>

#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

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

    ~CanvasScaler() override;
    // Canvas units to pixels for the current screen size.
    float ScaleFactor() const;

    // Calls `f` with every scaler on an active object whose scale factor is not the one it had
    // at the last call (its values are plain members, and the screen may change size).
    template <class F>
    static void ForEachChangedScale(const F& f) {
        for (CanvasScaler* scaler : Created()) {
            if (!scaler->gameObject().ActiveInHierarchy()) continue;
            const float scale = scaler->ScaleFactor();
            if (scale == scaler->seenScale_) continue;
            scaler->seenScale_ = scale;
            f(*scaler);
        }
    }

protected:
    void OnCreated() override;

private:
    // Every scaler created (made on an active object once), in no order.
    static std::vector<CanvasScaler*>& Created();
    float seenScale_ = -1;
};

}  // namespace gatehold::platform
