/*
 * Turns mode changes, enabling and rectangle changes into layout requests, and sets the node's
 * width and height when the layout passes run. Requests go through SetDirty, which marks the
 * rectangle at once or, during a rebuild, one frame later. The horizontal pass must run before the
 * vertical one, because it clears the driven axes that both then record.
 */
#include "presentation/widgets/FixContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace gatehold {

platform::RectTransform& FixContentSizeFitter::Rect() {
    if (!rect_) rect_ = platform::Ref<platform::RectTransform>(&platform::RectTransform::Of(gameObject()));
    return *rect_;
}

void FixContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == horizontalFit_) return;
    horizontalFit_ = mode;
    SetDirty();
}

void FixContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == verticalFit_) return;
    verticalFit_ = mode;
    SetDirty();
}

void FixContentSizeFitter::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    if (!platform::LayoutRebuilder::IsRebuildingLayout()) {
        platform::LayoutRebuilder::MarkLayoutForRebuild(Rect());
        return;
    }
    // Asking inside the rebuild would lay out again in the same pass.
    if (platform::DelayedCalls::IsPending(deferred_)) return;
    // The component may be destroyed or disabled within that frame, so the call checks for both
    // before marking.
    platform::Ref<FixContentSizeFitter> self(this);
    deferred_ = platform::DelayedCalls::AfterFrames(&gameObject(), 1, [self] {
        if (self && self->IsActiveAndEnabled()) platform::LayoutRebuilder::MarkLayoutForRebuild(self->Rect());
    });
}

void FixContentSizeFitter::OnDisable() {
    driven_ = 0;
    platform::DelayedCalls::Cancel(deferred_);
    // Also called on the way out of a destroyed object: never add a rectangle to it then.
    if (auto* rect = GetComponent<platform::RectTransform>()) platform::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void FixContentSizeFitter::SetLayoutHorizontal() {
    // Clears both bits: with both axes fitted, driven_ goes from 0 to 1 here and to 3 in the
    // vertical pass.
    driven_ = 0;
    FitAxis(0);
}

void FixContentSizeFitter::SetLayoutVertical() { FitAxis(1); }

void FixContentSizeFitter::FitAxis(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis keeps its size and its bit stays clear, so Drives reports false for
    // it.
    if (mode == FitMode::Unconstrained) return;
    driven_ |= 1u << axis;
    platform::RectTransform& rect = Rect();
    const float size = mode == FitMode::MinSize ? platform::LayoutUtility::GetMinSize(rect, axis)
                                                : platform::LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace gatehold
