#pragma once
// What the UI event system hands to components: the pointer's data and one interface per kind
// of event. A component takes an event kind by implementing its interface; the event system
// gives the event to the first object up the parent chain from the element under the pointer
// that has a live component taking that kind (every such component on that object gets it).
#include <vector>

#include "platform/Math.h"
#include "platform/engine/Object.h"

namespace gatehold::platform {

class GameObject;

// One pointer's state during a press. Positions are screen pixels (origin bottom-left).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous event of this press
    Ref<GameObject> pointerEnter;  // the top-most element under the pointer (raycast hit)
    Ref<GameObject> pointerPress;  // the object that took the press (down handler or click handler)
    Ref<GameObject> pointerDrag;   // the object that takes the drag events of this press
    Ref<GameObject> rawPointerPress;  // the element the press hit, before walking up
    // The objects the pointer is inside now: the element under it and every object above it,
    // nearest first.
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;  // cleared once a drag begins
    bool dragging = false;
    // A handler may set it to tell the ones after it that the event is taken.
    bool used = false;
    void Use() { used = true; }
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
// The pointer came inside the object: onto it or onto an element below it.
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
// The pointer left the object, or the press under it ended.
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// A press and release on the same object, without a drag between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// At the press, to the object that would take a drag: it may stop movement in progress.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace gatehold::platform
