#pragma once
// Delivers pointer input to the UI. A press goes to the top-most element under the pointer: the
// live graphic with `raycastTarget` whose rectangle holds the point (and every Mask above it
// too), drawn with the highest canvas sorting order, and among equals the latest in the tree.
// Each event goes to the first object up the parent chain from that element that has a live
// component taking the event's kind (see EventHandlers.h). The press itself goes to the nearest
// object that takes presses or clicks: it gets the down and up events, and the click when the
// release is over it.
//
// Enter and exit: while a press lasts, every object from the element under the pointer up to the
// root is "inside". When the element under the pointer changes, the objects the pointer left get
// the exit event (nearest first) and those it came into the enter event (nearest first); objects
// above both stay inside and hear nothing. The press's end is an exit from everything: a finger
// that lifts is over nothing. An element whose graphic does not catch pointer hits is never under
// the pointer, so what lies below it gets the events (a card dragged under the finger lets the
// slot under it see the finger come and go).
//
// One pointer: Down, Move (any number), Up. A press that moves more than `kDragThreshold` pixels
// from where it went down starts a drag (BeginDrag, then Drag on every move, EndDrag at the
// release) and is then no longer a click. A click is a release over the object that took the
// press. At a move that starts a drag the drag begins before the enter and exit of that move, so
// an object entered at that very move already sees the drag; at the release the exits come after
// the end of the drag, so the drag's end still knows where the pointer was.
//
// Scripted input: Tap and Drag build the same sequence from screen points.
#include <functional>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventHandlers.h"

namespace gatehold::platform {

class EventSystem {
public:
    static constexpr float kDragThreshold = 10;

    static void PointerDown(Vector2 screen, int pointerId = 0);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);
    // Down and up at one point.
    static void Tap(Vector2 screen);
    // Down at `from`, `steps` moves in equal parts to `to`, up at `to`. `betweenMoves` (when set)
    // runs after the press and after every move: the script runner steps a frame there.
    static void Drag(Vector2 from, Vector2 to, int steps, const std::function<void()>& betweenMoves = {});

    // The top-most element under the point (see above), or none.
    static GameObject* Raycast(Vector2 screen);
    // Every element under the point, top-most first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);
    // Whether the pointer is over a UI element: the one pressed now, else the last known point.
    static bool IsPointerOverGameObject();
    static bool IsPointerOverGameObject(Vector2 screen) { return Raycast(screen) != nullptr; }
    static bool IsPressed();
    // The press in progress, if any.
    static const PointerEventData* CurrentPointer();

    // The object `Handler` events from `start` go to: `start` or its nearest ancestor with a live
    // component implementing it; none when there is none.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o; o = o->Parent())
            if (!HandlersOn<Handler>(*o).empty()) return o;
        return nullptr;
    }
    // The live components of `object` implementing `Handler`, in component order.
    template <class Handler>
    static std::vector<Handler*> HandlersOn(GameObject& object) {
        std::vector<Handler*> out;
        if (!object.ActiveInHierarchy()) return out;
        for (auto& c : object.Components())
            if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsActiveAndEnabled() && !c->IsDestroyed())
                out.push_back(h);
        return out;
    }
    // Gives the event to every live `Handler` on `target`; false when it has none.
    template <class Handler, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target) return false;
        auto handlers = HandlersOn<Handler>(*target);
        for (Handler* h : handlers) call(*h);
        return !handlers.empty();
    }
    // Gives the event to the first object from `start` upwards that takes it; that object, or none.
    template <class Handler, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* target = GetEventHandler<Handler>(start);
        Execute<Handler>(target, call);
        return target;
    }

    static void Reset();
};

}  // namespace gatehold::platform
