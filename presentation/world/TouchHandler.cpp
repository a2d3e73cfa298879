/*
 * Polls touch 0 once a frame and runs a small state machine over `isTouched`, `Drag`, `touchMove`
 * and `lastScreen_`. Update picks the step by phase: TouchDown opens a press, TouchMoved and
 * TouchEnded run only while one is open, and Cancel closes it from Update, TouchDown, TouchEnded
 * or OnDisable. Moves and drops are located by PlanePoint on the TouchPlane that TouchDown puts at
 * the object, so without a plane no move is reported and a release becomes a cancel.
 */
#include "presentation/world/TouchHandler.h"

#include <optional>

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/EventSystem.h"
#include "presentation/world/TouchPlane.h"

namespace gatehold {

using platform::Camera;
using platform::GameObject;
using platform::Input;
using platform::LayerMask;
using platform::Physics;
using platform::RaycastHit;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector3;

namespace {
bool BelongsTo(const RaycastHit& hit, const GameObject& object) {
    const GameObject* hitObject = hit.gameObject();
    return hitObject && hitObject->IsChildOf(&object);
}

// The nearest point within `length` where the ray meets the touch plane, whatever lies in front.
std::optional<Vector3> PlanePoint(const platform::Ray& ray, float length) {
    TouchPlane* plane = TouchPlane::Ins();
    if (!plane) return std::nullopt;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, length, LayerMask::kAllLayers))
        if (BelongsTo(hit, plane->gameObject())) return hit.point;
    return std::nullopt;
}
}  // namespace

GameObject& TouchHandler::TouchedObject() const { return target ? *target.Get() : gameObject(); }

bool TouchHandler::IsOverUI(const Touch& touch) {
    if (platform::EventSystem::IsPointerOverGameObject()) return true;
    return touch.phase == TouchPhase::Began && platform::EventSystem::IsPointerOverGameObject(touch.position);
}

void TouchHandler::Update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    const Vector3 screen{touch.position.x, touch.position.y, 0};
    if (!ignorePointerObject && IsOverUI(touch)) {
        // Not listening, but a touch that leaves the screen over the UI still ends the press.
        if (ends) Cancel(screen);
        return;
    }
    switch (touch.phase) {
        case TouchPhase::Began: TouchDown(screen); break;
        case TouchPhase::Moved:
            // The platform reports a move only when the finger moved, so every move is a drag.
            if (isTouched) TouchMoved(screen);
            break;
        case TouchPhase::Ended:
            if (isTouched) TouchEnded(screen);
            break;
        case TouchPhase::Canceled: Cancel(screen); break;
        case TouchPhase::Stationary: break;
    }
}

void TouchHandler::OnDisable() { Cancel(lastScreen_); }

void TouchHandler::TouchDown(const Vector3& screen) {
    // A touch whose end this handler never saw is over now.
    Cancel(lastScreen_);
    Drag = false;
    Camera* camera = Camera::Main();
    if (!camera) {
        platform::Log::Warning("TouchHandler: no main camera to touch '" + gameObject().Name() + "' through");
        return;
    }
    const platform::Ray ray = camera->ScreenPointToRay(screen);
    GameObject& object = TouchedObject();
    if (!freeTouch) {
        RaycastHit hit;
        // The mask leaves out colliders on other layers, so they do not block the touch.
        // `freeTouch` skips this test entirely.
        if (!Physics::Raycast(ray, hit, platform::math::kInfinity, LayerMask::MaskOf(object.Layer())) || !BelongsTo(hit, object))
            return;
    }
    const Vector3 position = object.transform.Position();
    TouchData data{screen, position, Vector3{}, ray};
    // `touchMove` starts at the object's position, not where the ray hit: with the object at x = 2
    // and a first plane point at x = 2.5, the first move reports 0.5.
    touchDown = touchMove = position;
    lastScreen_ = screen;
    isTouched = true;
    onTouchBegan(data);
    // Uses the position read before the listeners ran, so the plane stays level with `touchDown`
    // even if one of them moved the object.
    if (TouchPlane* plane = TouchPlane::Ins()) plane->transform().SetPosition(position);
}

void TouchHandler::TouchMoved(const Vector3& screen) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const platform::Ray ray = camera->ScreenPointToRay(screen);
    // Set before the plane is looked for, so a move that misses it still rules out a click.
    Drag = true;
    lastScreen_ = screen;
    const std::optional<Vector3> point = PlanePoint(ray, kMoveRayLength);
    // A miss leaves `touchMove` alone, so the next move that hits carries the whole distance since
    // the last reported point.
    if (!point) return;
    TouchData data{screen, *point, *point - touchMove, ray};
    touchMove = *point;
    onTouchMoved(data);
}

void TouchHandler::TouchEnded(const Vector3& screen) {
    Camera* camera = Camera::Main();
    const std::optional<Vector3> point =
        camera ? PlanePoint(camera->ScreenPointToRay(screen), kEndRayLength) : std::nullopt;
    // A missing camera ends up here too, so past this check `camera` is not null.
    if (!point) {
        // Nowhere to drop: whoever listens still learns the press is over.
        Cancel(screen);
        return;
    }
    TouchData data{screen, *point, Vector3{}, camera->ScreenPointToRay(screen)};
    onTouchEnded(data);
    isTouched = false;
    if (!Drag) {
        onClick(data);
        clickEvent();
    }
}

void TouchHandler::Cancel(const Vector3& screen) {
    // Callers need not check for an open press, and a second call raises nothing.
    if (!isTouched) return;
    // Idle first: a listener may start or end touches of its own.
    isTouched = false;
    Camera* camera = Camera::Main();
    const platform::Ray ray = camera ? camera->ScreenPointToRay(screen) : platform::Ray{};
    // Without a plane hit since touch-down, `touchMove` is still the object's position from then.
    onTouchCanceled(TouchData{screen, touchMove, Vector3{}, ray});
}

}  // namespace gatehold
