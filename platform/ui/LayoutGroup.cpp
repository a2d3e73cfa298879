/*
 * Measures and places the children of a row or column with one set of code, told apart by
 * comparing the axis with MainAxis(). The calculate step stores the group's own sizes in `min_`
 * and `preferred_`, which a group further up reads as this object's wishes. The set step reads the
 * group's current rectangle instead, so whatever sizes that rectangle must have run before it.
 * Both steps gather the children afresh through RectChildren().
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace gatehold::platform {
namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Places a child on one axis from the group's top-left corner: `pos` from the start, `size` long.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 aMin = child.AnchorMin(), aMax = child.AnchorMax(), sd = child.SizeDelta(), ap = child.AnchoredPosition();
    Vector2 pivot = child.Pivot();
    if (axis == 0) {
        aMin.x = aMax.x = 0;
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        aMin.y = aMax.y = 1;
        sd.y = size;
        ap.y = -pos - size * (1 - pivot.y);
    }
    child.SetAnchorMin(aMin);
    child.SetAnchorMax(aMax);
    child.SetAnchoredPosition(ap);
    child.SetSizeDelta(sd);
}
}  // namespace

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : gameObject().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        bool ignored = false;
        // One live ignorer that says yes is enough to leave the child out; a disabled one has no
        // say.
        for (auto& c : child->Components())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && c->IsActiveAndEnabled() && ig->IgnoreLayout())
                ignored = true;
        if (!ignored) out.push_back(rect);
    }
    return out;
}

float LayoutGroup::ChildSize(RectTransform& child, int axis, bool preferred) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    // An uncontrolled child keeps its size, so that size serves as both its minimum and its
    // preferred size.
    if (!control) return Axis(child.Size(), axis);
    return preferred ? LayoutUtility::GetPreferredSize(child, axis) : LayoutUtility::GetMinSize(child, axis);
}

void LayoutGroup::CalcAlongAxis(int axis) {
    const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool along = axis == MainAxis();
    auto children = RectChildren();
    float totalMin = 0, totalPreferred = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        float mn = ChildSize(*children[i], axis, false);
        float pr = std::max(mn, ChildSize(*children[i], axis, true));
        // Sizes add up along the main axis, while the largest child decides across it. Children of
        // 30 and 50 with spacing 5 and 4 of padding in total report 89 along and 54 across.
        if (along) {
            totalMin += mn;
            totalPreferred += pr;
            if (i > 0) {
                totalMin += spacing;
                totalPreferred += spacing;
            }
        } else {
            totalMin = std::max(totalMin, mn);
            totalPreferred = std::max(totalPreferred, pr);
        }
    }
    min_[axis] = totalMin + pad;
    preferred_[axis] = std::max(totalMin, totalPreferred) + pad;
}

void LayoutGroup::SetChildrenAlongAxis(int axis) {
    auto children = RectChildren();
    const float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float inner = Axis(rectTransform().Size(), axis) - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (axis != MainAxis()) {
        for (RectTransform* child : children) {
            float size = Axis(child->Size(), axis);
            if (control) {
                float mn = LayoutUtility::GetMinSize(*child, axis);
                float pr = LayoutUtility::GetPreferredSize(*child, axis);
                // The minimum wins even over the room there is: with `inner` 100, a minimum of 120
                // gives 120, and the child reaches past the padding.
                size = std::max(mn, expand ? inner : std::min(pr, inner));
            }
            SetChildAlongAxis(*child, axis, start, size);
        }
        return;
    }
    std::vector<float> sizes;
    float used = 0;
    for (RectTransform* child : children) {
        float size = control ? LayoutUtility::GetPreferredSize(*child, axis) : Axis(child->Size(), axis);
        sizes.push_back(size);
        used += size;
    }
    // The check for no children matters: size() is unsigned, so 0 - 1 would wrap to a huge count.
    if (!children.empty()) used += spacing * static_cast<float>(children.size() - 1);
    // Force-expand shares the spare room out: as extra size when the group sizes its children,
    // else as extra room between them.
    const float share = (expand && !children.empty() && inner > used) ? (inner - used) / static_cast<float>(children.size()) : 0;
    // With `inner` 100, spacing 10 and children of 20 and 30, 60 is used and each share is 20.
    // Controlled children become 40 and 50 long; others keep 20 and 30. Either way the second
    // starts 50 after the first. Children that need more than `inner` are not shrunk, they run
    // past the end.
    float pos = start;
    for (size_t i = 0; i < children.size(); ++i) {
        float size = sizes[i] + (control ? share : 0);
        SetChildAlongAxis(*children[i], axis, pos, size);
        pos += size + spacing + (control ? 0 : share);
    }
}

void LayoutGroup::OnRectTransformDimensionsChange() { SetDirty(); }

void LayoutGroup::SetDirty() {
    // Disabling just the component still queues a rebuild, but an object that is inactive in the
    // hierarchy queues none.
    if (!gameObject().ActiveInHierarchy()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace gatehold::platform
