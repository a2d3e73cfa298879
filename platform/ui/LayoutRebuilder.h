#pragma once
// Runs the layout system over a rectangle's subtree, at once or at the next UI update (once per
// frame, after LateUpdate of the canvases; Canvas::ForceUpdateCanvases runs the pending ones at
// once). While a rebuild runs, IsRebuildingLayout() is true: a controller that wants another
// rebuild then must ask for it in a later frame, not inside this one.
#include "platform/ui/RectTransform.h"

namespace gatehold::platform {

class LayoutRebuilder {
public:
    // Lays out `rect` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Queues a rebuild. The engine's UI rebuilds from the outermost rectangle whose layout
    // depends on this one: the highest parent in an unbroken chain of layout groups above it.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Runs the queued rebuilds (parents first); those queued while they run wait for the next call.
    static void RebuildPending();
    static bool IsRebuildingLayout();
    static size_t PendingCount();
    static void Reset();
};

}  // namespace gatehold::platform
