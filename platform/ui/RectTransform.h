#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle as the engine's UI does:
// anchors (fractions of the parent's rectangle), a pivot (fraction of the own rectangle), the
// anchored position (the pivot's offset from the anchors' reference point) and the size delta
// (the size beyond the anchors' span). These values are the element's placement: the object's
// Transform position is not used for UI elements (its scale is: it scales the rectangle around
// the pivot). Rotation is ignored.
//
// Spaces: "local" is relative to the element's own pivot, in canvas units; "screen" is pixels
// with the origin at the bottom-left of the screen. The root canvas maps canvas units to pixels
// by its scale factor (CanvasScaler).
#include <cstdint>

#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

class Canvas;

class RectTransform : public Component {
    GATEHOLD_TYPE(RectTransform)
public:
    RectTransform();
    ~RectTransform() override;
    // The element's RectTransform, added with the defaults when it has none.
    static RectTransform& Of(GameObject& object);

    template <class V>
    void Visit(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("pivot", pivot_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
    }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v);
    // Anchors at both corners of the parent with zero offsets: the element fills its parent.
    void Stretch();

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The element's size in its own units.
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets the size along an axis (0: x, 1: y) keeping the anchors: the size delta takes up the
    // difference from the anchors' span.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The rectangle in local space (relative to the pivot).
    Rect LocalRect() const;

    // The pivot's position relative to the parent's pivot, in the parent's units (the engine's
    // local position of a UI element); setting it moves the anchored position.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p);

    // Screen mapping through every parent rectangle up to the root canvas.
    Vector2 LocalToScreen(Vector2 local) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    Rect ScreenRect() const;
    Vector2 ScreenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The nearest rectangle above this one, or none for a root.
    RectTransform* ParentRect() const;
    // The canvas this element is drawn by (the nearest one on it or above it), or none.
    Canvas* GetCanvas() const;

    // Tells the object's IRectDimensionsListener components when the size differs from the one
    // reported last.
    void NotifyIfResized();
    // The canvas update's look at sizes: NotifyIfResized on every rectangle on an active object, in
    // creation order, as if each were asked; only those whose size may have changed since they
    // were last asked are (their own values, a parent's size, their place in the tree, the
    // canvases above them, the screen's size or a scale factor, or their object became active).
    // One that changes while it runs is asked in it when it comes later in that order and was
    // active at its start, else in the next one.
    static void NotifyChangedSizes();
    // The rectangles on `top` and below it may be placed in other rectangles or canvases now:
    // what they keep of the tree above them goes, and the next look at sizes asks them.
    static void TreeChanged(GameObject& top);
    // While a canvas update runs, every size is worked out once and kept for the rest of it
    // (a change to a rectangle or a listener running forgets what was kept): the update asks every
    // rectangle for its size, and each size asks all the rectangles above it.
    class SizePass {
    public:
        SizePass();
        ~SizePass();
        SizePass(const SizePass&) = delete;
        SizePass& operator=(const SizePass&) = delete;
    };

private:
    // Sizes may have changed: what the running size pass kept is forgotten.
    static void SizesChanged();
    // Own values changed: this size and every one below it may differ (nothing when `changed` is
    // false), and what the size pass kept goes.
    void ValuesChanged(bool changed);
    // To be asked by the next look at sizes (or the running one, when it has yet to come to it).
    void MarkChanged();
    bool ActiveAtCheckStart() const;
    // After an engine reset: the lists start afresh with the rectangles still around.
    static void RestartChecks();
    static void OnTreeChange(GameObject& object, GameObject::TreeChange change, const Component* component);
    // Whether this is a root canvas's rectangle, and the nearest rectangle above: kept while the
    // object is active (every change of the tree above it is heard of then), worked out afresh
    // while it is not.
    void LookUpPlace() const;
    bool IsRoot() const;

    // The parent's size and pivot, or the screen's size in canvas units for a root canvas.
    void ParentFrame(Vector2& size, Vector2& pivot) const;
    Vector2 ScaleXY() const;

    // The size worked out in the canvas update's pass `memoPass_` (see Canvas::ForceUpdateCanvases).
    mutable Vector2 memoSize_{};
    mutable uint64_t memoPass_ = 0;

    // The size last reported to the object's dimension listeners; none yet while negative.
    Vector2 lastNotifiedSize_{-1, -1};
    // Creation order, and the place in the list of every rectangle.
    uint64_t made_ = 0;
    size_t listed_ = 0;
    // On the list of the next (or the running) look at sizes.
    bool queued_ = false;
    // The object's activity at the start of the look `activityCheck_`, when it changed during it.
    uint64_t activityCheck_ = 0;
    bool activeAtCheckStart_ = false;
    mutable bool placeKept_ = false;
    mutable bool root_ = false;
    mutable RectTransform* parentRect_ = nullptr;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
};

// A component that wants to hear that its element's rectangle changed size (by a set size,
// changed anchors, or a parent or screen that changed size; the latter are found once a frame).
class IRectDimensionsListener {
public:
    virtual ~IRectDimensionsListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

}  // namespace gatehold::platform
