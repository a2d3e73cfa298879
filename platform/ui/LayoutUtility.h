#pragma once
// The sizes the layout system computes for a rectangle: on each axis (0: x, 1: y) the minimum
// and preferred sizes are taken from the live ILayoutElement components of its object (the
// highest LayoutPriority that has an opinion; the largest value among equals); 0 when none has
// one. The preferred size is never below the minimum.
#include "platform/ui/RectTransform.h"

namespace gatehold::platform {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

}  // namespace gatehold::platform
