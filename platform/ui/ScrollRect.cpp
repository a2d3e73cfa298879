#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

RectTransform& ScrollRect::Viewport() {
    if (viewport) return *viewport;
    return RectTransform::Of(gameObject());
}

namespace {
// The content's bounds in the viewport's local space.
struct Bounds {
    float minX, minY, maxX, maxY;
};

Bounds ContentBounds(RectTransform& content, RectTransform& viewport) {
    Rect local = content.LocalRect();
    Vector2 a = viewport.ScreenToLocal(content.LocalToScreen({local.xMin(), local.yMin()}));
    Vector2 b = viewport.ScreenToLocal(content.LocalToScreen({local.xMax(), local.yMax()}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
}  // namespace

Vector2 ScrollRect::NormalizedPosition() {
    if (!content) return {0, 0};
    RectTransform& view = Viewport();
    Rect v = view.LocalRect();
    Bounds c = ContentBounds(*content, view);
    Vector2 out{0, 0};
    const float spareX = (c.maxX - c.minX) - v.width;
    const float spareY = (c.maxY - c.minY) - v.height;
    if (spareX > 0) out.x = (v.xMin() - c.minX) / spareX;
    if (spareY > 0) out.y = (v.yMin() - c.minY) / spareY;
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (!content) return;
    RectTransform& view = Viewport();
    Rect v = view.LocalRect();
    Bounds c = ContentBounds(*content, view);
    Vector2 move{0, 0};
    const float spareX = (c.maxX - c.minX) - v.width;
    const float spareY = (c.maxY - c.minY) - v.height;
    if (spareX > 0) move.x = (v.xMin() - spareX * p.x) - c.minX;
    if (spareY > 0) move.y = (v.yMin() - spareY * p.y) - c.minY;
    // Viewport units to content-parent units: the same unless something between them is scaled.
    SetContentPosition(content->AnchoredPosition() + move);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

Vector2 ScrollRect::ContentPosition() { return content ? content->AnchoredPosition() : Vector2{}; }

void ScrollRect::SetContentPosition(Vector2 p) {
    if (!content) return;
    Vector2 before = content->AnchoredPosition();
    if (before == p) return;
    content->SetAnchoredPosition(p);
    onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::Clamp(Vector2 position) {
    if (!content || movementType == MovementType::Unrestricted) return position;
    RectTransform& view = Viewport();
    Vector2 saved = content->AnchoredPosition();
    content->SetAnchoredPosition(position);
    Rect v = view.LocalRect();
    Bounds c = ContentBounds(*content, view);
    content->SetAnchoredPosition(saved);
    Vector2 fix{0, 0};
    // Content larger than the view keeps the view inside it; smaller content stays inside the view.
    auto axis = [](float cMin, float cMax, float vMin, float vMax) {
        if (cMax - cMin >= vMax - vMin) {
            if (cMin > vMin) return vMin - cMin;
            if (cMax < vMax) return vMax - cMax;
        } else {
            if (cMin < vMin) return vMin - cMin;
            if (cMax > vMax) return vMax - cMax;
        }
        return 0.0f;
    };
    fix.x = axis(c.minX, c.maxX, v.xMin(), v.xMax());
    fix.y = axis(c.minY, c.maxY, v.yMin(), v.yMax());
    return position + fix;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!content || !IsActiveAndEnabled()) return;
    dragging_ = true;
    // From where the finger went down, so the content follows it by the whole movement.
    pointerStartLocal_ = Viewport().ScreenToLocal(eventData.pressPosition);
    contentStart_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !content || !IsActiveAndEnabled()) return;
    Vector2 local = Viewport().ScreenToLocal(eventData.position);
    Vector2 delta = local - pointerStartLocal_;
    Vector2 target = contentStart_ + Vector2{horizontal ? delta.x : 0, vertical ? delta.y : 0};
    SetContentPosition(Clamp(target));
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

}  // namespace gatehold::platform
