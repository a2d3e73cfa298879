#pragma once
// A scroll view: the player drags `content` inside `viewport` (its own rectangle when none).
// The normalized position is 0..1 on each axis (x: 0 left edge shown, 1 right edge; y: 0 bottom
// edge shown, 1 top edge), as the engine's UI defines it; an axis where the content is not larger
// than the viewport reads 0. With `Clamped` movement a drag never shows past the content's edges.
// The content follows the pointer from where it went down (the whole movement, not only what
// came after the drag threshold). There is no inertia: the content stops when the drag ends.
#include "platform/Event.h"
#include "platform/JsonTypes.h"
#include "platform/engine/LayoutCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace gatehold::platform {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    GATEHOLD_TYPE(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ObjectRef<RectTransform> content;
    ObjectRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Elastic acts as Clamped here: there is no spring-back animation.
    MovementType movementType = MovementType::Elastic;
    Event<Vector2> onValueChanged;
    // Calls a layout wires to a move of the content (they take no part of the position).
    LayoutCalls onValueChangedCalls;

    template <class V>
    void Visit(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("onValueChanged", onValueChangedCalls);
    }

    RectTransform& Viewport();
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // The content's anchored position (the absolute scroll position).
    Vector2 ContentPosition();
    void SetContentPosition(Vector2 p);
    Vector2 Velocity() const { return {}; }
    void StopMovement() {}
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    // The content's position kept inside its bounds when movement is clamped.
    Vector2 Clamp(Vector2 position);
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<ScrollRect::MovementType, const char*> kValues[] = {
        {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
        {ScrollRect::MovementType::Elastic, "Elastic"},
        {ScrollRect::MovementType::Clamped, "Clamped"}};
};

}  // namespace gatehold::platform
