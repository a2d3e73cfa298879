/*
 * Moves a scroll view's content so that a chosen child lands at the view's origin, at once or as a
 * glide. A lookup by name and the short form both end in the full SnapTo, which computes the
 * content's goal in local coordinates. Each placement then goes through one helper that turns the
 * goal into an anchored position.
 */
#include "presentation/views/ScrollRectExtensions.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gatehold {

using platform::Vector2;

namespace {
// Places the content's pivot at `local` in its parent, through the scroll view so that its
// listeners hear of the move.
void PlaceContent(platform::ScrollRect& scrollView, platform::RectTransform& content, Vector2 local) {
    // The goal is local but the scroll view takes an anchored position, so the current position is
    // shifted by the distance still to go. With anchored y -50, local y -250 and a goal of -100,
    // the result is 100.
    scrollView.SetContentPosition(content.AnchoredPosition() + (local - content.LocalPosition()));
}
}  // namespace

platform::Tween::Ptr ScrollRectExtensions::ScrollTo(platform::ScrollRect& scrollView, const std::string& childName,
                                                    float duration) {
    platform::RectTransform* content = scrollView.content.Get();
    if (!content) return nullptr;
    // The first child of that name decides: if it has no rectangle, nothing moves, even when a
    // later child shares the name.
    for (platform::GameObject* child : content->gameObject().Children()) {
        if (child->Name() != childName) continue;
        auto* target = child->GetComponent<platform::RectTransform>();
        return target ? SnapTo(scrollView, *target, duration) : nullptr;
    }
    return nullptr;
}

platform::Tween::Ptr ScrollRectExtensions::SnapTo(platform::ScrollRect& scrollView, platform::RectTransform& target,
                                                  float duration) {
    return SnapTo(scrollView, target, {0, 0}, {0, 0}, duration);
}

platform::Tween::Ptr ScrollRectExtensions::SnapTo(platform::ScrollRect& scrollView, platform::RectTransform& target,
                                                  Vector2 offset, Vector2 fixedAxis, float duration) {
    platform::RectTransform* content = scrollView.content.Get();
    if (!content) return nullptr;
    // Must precede the reading of positions below, so that layout changes still pending count in
    // them.
    platform::Canvas::ForceUpdateCanvases();
    // The content moves opposite to the child's place: with the viewport at 0 and the child at y
    // -300, the goal is y 300, and a column's top padding of 20 makes it 320.
    Vector2 p = (scrollView.Viewport().LocalPosition() + target.LocalPosition()) * -1.0f;
    if (auto* row = content->GetComponent<platform::HorizontalLayoutGroup>()) p.x += static_cast<float>(row->padding.left);
    if (auto* column = content->GetComponent<platform::VerticalLayoutGroup>()) p.y += static_cast<float>(column->padding.top);
    p = p + offset;
    // Comes after the offset, so a fixed axis drops its offset too.
    if (fixedAxis.x > 0) p.x = 0;
    if (fixedAxis.y > 0) p.y = 0;
    if (duration == 0) {
        PlaceContent(scrollView, *content, p);
        return nullptr;
    }
    platform::Ref<platform::ScrollRect> view(&scrollView);
    platform::Ref<platform::RectTransform> moved(content);
    // Shared because OnStart writes the start and the step function reads it; it is taken when the
    // glide begins, not when it is requested.
    auto start = std::make_shared<Vector2>();
    return platform::Tweens::Value(0, 1, duration,
                                   [view, moved, start, p](float e) {
                                       if (!view || !moved) return;
                                       Vector2 at = e >= 1 ? p : *start + (p - *start) * e;
                                       PlaceContent(*view, *moved, {platform::math::Round(at.x), platform::math::Round(at.y)});
                                   })
        ->SetEase(platform::Ease::Linear)
        ->SetTarget(&content->gameObject())
        ->OnStart([moved, start] {
            if (moved) *start = moved->LocalPosition();
        });
}

}  // namespace gatehold
