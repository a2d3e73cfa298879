#pragma once
// The camera of the UI: turns screen points into points of a UI element's rectangle and back.
// The UI draws as an overlay, so the mapping is the canvases' own (see RectTransform).
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold::platform {

class RectTransform;

class UICamera : public Component {
    GATEHOLD_TYPE(UICamera)
public:
    // The screen point in `rect`'s local space; false when the rectangle cannot be mapped (it is
    // not under a canvas or is scaled to nothing).
    bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) const;
    bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) const;
    Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 local) const;
    // The screen point in the master canvas's units, with its origin at the canvas's pivot.
    Vector2 ScreenToCanvasPoint(Vector2 screen) const;
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
};

}  // namespace gatehold::platform
