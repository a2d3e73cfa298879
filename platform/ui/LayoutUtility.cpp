/*
 * Answers each size query by asking the object's live layout elements again, with no stored
 * result. All the public getters go through Property(), which differs between them just in the
 * value it is told to read.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"

namespace gatehold::platform {
namespace {
float Property(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& read) {
    if (!rect.gameObject().ActiveInHierarchy()) return 0;
    int bestPriority = -1;
    float best = -1;
    for (auto& c : rect.gameObject().Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !c->IsActiveAndEnabled()) continue;
        float value = read(*element);
        // Skipped before priorities are compared, so an element without an opinion blocks nobody.
        // A LayoutElement with a preferred width of 50 beats an image reporting 200, but at -1 it
        // lets the 200 through.
        if (value < 0) continue;
        int priority = element->LayoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best < 0 ? 0 : best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // The two sizes may come from different components, so a minimum of 80 lifts a preferred size
    // of 50 to 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

}  // namespace gatehold::platform
