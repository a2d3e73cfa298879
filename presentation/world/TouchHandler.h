#pragma once
// Turns the first touch of the screen into began, moved, ended and click events for one object
// of the 3D world. A touch begins on the object when the main camera's ray through the finger
// hits the object's collider first among the colliders on the object's layer; while the finger
// moves, the ray meets the TouchPlane (moved to the object at touch-down) and the events carry
// the movement over that plane in world units. Touches are polled every frame; the mouse is not
// read.
//
// A touch that began on the object always ends with exactly one of two events, wherever it ends:
// `onTouchEnded` where the finger leaves the plane, or `onTouchCanceled` when there is nowhere to
// drop (the ray misses the plane), the touch is cancelled, it ends over the UI of a handler that
// minds the UI, or the handler is switched off during it. Either leaves the handler idle: the next
// touch must begin on the object again before its moves and end reach the subscribers.
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class TouchHandler : public platform::Component {
    GATEHOLD_TYPE(TouchHandler)
public:
    // How far along the camera ray the plane is looked for while the finger moves, and when it
    // leaves the screen.
    static constexpr float kMoveRayLength = 400;
    static constexpr float kEndRayLength = 200;

    struct TouchData {
        // Screen pixels, z = 0.
        platform::Vector3 screenPoint;
        // A world position: the object's at touch-down, the plane's under the finger after.
        platform::Vector3 touchPoint;
        // World movement since the previous event; zero for began, ended and click.
        platform::Vector3 deltaTranslation;
        platform::Ray ray;
    };
    using TouchEvent = platform::Event<const TouchData&>;

    // Accept every touch-down, wherever the finger is.
    bool freeTouch = false;
    // Listen even while the finger is over a UI element.
    bool ignorePointerObject = true;
    // The world object touched; none: this handler's own object.
    platform::ObjectRef<platform::GameObject> target;

    template <class V>
    void Visit(V& v) {
        v("freeTouch", freeTouch);
        v("ignorePointerObject", ignorePointerObject);
        v("target", target);
    }

    TouchEvent onTouchBegan;
    TouchEvent onTouchMoved;
    TouchEvent onTouchEnded;
    // The touch ended with no drop (see above): the data carry the last plane point, no movement.
    TouchEvent onTouchCanceled;
    TouchEvent onClick;
    // Raised after `onClick`, for listeners that take no data.
    platform::Event<> clickEvent;

    // A touch that began on the object is in progress.
    bool isTouched = false;
    // The touch in progress has moved.
    bool Drag = false;
    // The object's world position at touch-down, and the plane point of the last move.
    platform::Vector3 touchDown{};
    platform::Vector3 touchMove{};

    platform::GameObject& TouchedObject() const;
    // Whether the UI takes `touch`: the UI's own pointer is over an element, or the touch has just
    // come down on one.
    static bool IsOverUI(const platform::Touch& touch);

protected:
    void Update() override;
    // A handler switched off mid-touch would never see that touch end: it is cancelled.
    void OnDisable() override;

private:
    void TouchDown(const platform::Vector3& screen);
    void TouchMoved(const platform::Vector3& screen);
    void TouchEnded(const platform::Vector3& screen);
    // Ends the touch in progress with `onTouchCanceled`; nothing when none is.
    void Cancel(const platform::Vector3& screen);

    // The screen point of the touch's last event, for a cancel that comes with none.
    platform::Vector3 lastScreen_{};
};

}  // namespace gatehold
