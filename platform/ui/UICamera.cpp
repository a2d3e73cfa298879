/*
 * Passes point conversions on to the RectTransform it is given, or to the master canvas's
 * rectangle for canvas points, and keeps no state.
 */
#include "platform/ui/UICamera.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace gatehold::platform {

bool UICamera::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) const {
    const Vector3& s = rect.gameObject().transform.LocalScale();
    // A zero scale on either axis has no inverse, so the mapping is refused and `local` keeps its
    // old value.
    if (s.x == 0 || s.y == 0) return false;
    local = rect.ScreenToLocal(screen);
    return true;
}

bool UICamera::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) const {
    return rect.ContainsScreenPoint(screen);
}

Vector2 UICamera::LocalPointToScreenPoint(const RectTransform& rect, Vector2 local) const { return rect.LocalToScreen(local); }

Vector2 UICamera::ScreenToCanvasPoint(Vector2 screen) const {
    Canvas* master = Canvas::Master();
    // Without a master canvas the point comes back unchanged.
    return master ? master->Rect().ScreenToLocal(screen) : screen;
}

Vector2 UICamera::CanvasToScreenPoint(Vector2 canvasPoint) const {
    Canvas* master = Canvas::Master();
    return master ? master->Rect().LocalToScreen(canvasPoint) : canvasPoint;
}

}  // namespace gatehold::platform
