#pragma once
// Scrolls a scroll view so that one of its content's children sits at the view's origin (the
// shop page scrolled to a named section).
#include <string>

#include "platform/Math.h"
#include "platform/engine/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace gatehold {

class ScrollRectExtensions {
public:
    // Snaps to the direct child of the content named `childName`; nothing when there is none.
    // The move's tween, or none when it was done at once or not at all.
    static platform::Tween::Ptr ScrollTo(platform::ScrollRect& scrollView, const std::string& childName, float duration);
    static platform::Tween::Ptr SnapTo(platform::ScrollRect& scrollView, platform::RectTransform& target, float duration);
    // `offset` is added to the content's place; an axis whose `fixedAxis` component is above 0
    // is put at 0. A zero `duration` moves at once; otherwise the content glides there linearly,
    // on whole units.
    static platform::Tween::Ptr SnapTo(platform::ScrollRect& scrollView, platform::RectTransform& target,
                                       platform::Vector2 offset, platform::Vector2 fixedAxis, float duration);
};

}  // namespace gatehold
