#pragma once
// A canvas draws the UI elements below it. A root canvas (one with no canvas above it) covers the
// screen; a nested canvas draws with its own sorting order only when `overrideSorting` is set,
// else with its parent canvas's. Elements of a higher sorting order are drawn over those of a
// lower one; within one sorting order, later in the tree is on top.
//
// The master canvas is the root canvas of the UI element package: the one marked `master`, or
// else the first root canvas made. Its width is the page width of full-screen pagers.
#include <vector>

#include "platform/engine/Component.h"

namespace gatehold::platform {

class CanvasScaler;
class RectTransform;
class UICamera;

class Canvas : public Component {
    GATEHOLD_TYPE(Canvas)
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Marks the UI element package's root canvas.
    bool master = false;

    template <class V>
    void Visit(V& v) {
        v("sortingOrder", sortingOrder);
        v("overrideSorting", overrideSorting);
        v("master", master);
    }

    bool IsRootCanvas() const;
    // The root canvas above this one (itself for a root).
    Canvas* RootCanvas() const;
    // The sorting order this canvas draws with (its own, or the nearest overriding parent's).
    int EffectiveSortingOrder() const;
    // Canvas units to screen pixels (root canvases: from the CanvasScaler; 1 without one).
    float ScaleFactor() const;
    RectTransform& Rect() const;
    // The UI camera of this canvas's root, made on the root's object at first use.
    UICamera& Camera() const;

    static Canvas* Master();
    // Every live root canvas, in the order they were made.
    static std::vector<Canvas*> RootCanvases();
    // The canvas that draws `object` (the nearest on it or above it), or none.
    static Canvas* Of(const GameObject& object);
    // The sorting order `object` draws with; 0 outside any canvas.
    static int SortingOrderOf(const GameObject& object);

    // Brings every pending layout rebuild up to date and reports changed rectangle sizes.
    static void ForceUpdateCanvases();
    // The per-frame UI update (pending layouts, size changes); runs once per frame whichever
    // canvas asks first.
    static void UpdateOncePerFrame();

protected:
    void OnCreated() override;
    // Elements below a canvas that comes or goes are drawn by another one, and may become or stop
    // being a root's.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace gatehold::platform
