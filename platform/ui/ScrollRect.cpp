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

// The viewport's rectangle, the content's bounds and how far the content reaches beyond the
// viewport on each axis: the scroll range the normalized position spans.
struct ScrollSpan {
    Rect view;
    Bounds content;
    Vector2 spare;
};

ScrollSpan SpanOf(RectTransform& content, RectTransform& viewport) {
    ScrollSpan s{viewport.LocalRect(), ContentBounds(content, viewport), {}};
    s.spare = {(s.content.maxX - s.content.minX) - s.view.width, (s.content.maxY - s.content.minY) - s.view.height};
    return s;
}
}  // namespace

Vector2 ScrollRect::NormalizedPosition() {
    if (!content) return {0, 0};
    const ScrollSpan s = SpanOf(*content, Viewport());
    Vector2 out{0, 0};
    if (s.spare.x > 0) out.x = (s.view.xMin() - s.content.minX) / s.spare.x;
    if (s.spare.y > 0) out.y = (s.view.yMin() - s.content.minY) / s.spare.y;
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (!content) return;
    const ScrollSpan s = SpanOf(*content, Viewport());
    Vector2 move{0, 0};
    if (s.spare.x > 0) move.x = (s.view.xMin() - s.spare.x * p.x) - s.content.minX;
    if (s.spare.y > 0) move.y = (s.view.yMin() - s.spare.y * p.y) - s.content.minY;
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
    onValueChangedCalls.Invoke();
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
