/*
 * Walks an object along its own copy of a path, one target point at a time. Starting a move picks
 * the first target; the frame step then moves towards it and, on arrival, runs the node callback
 * and picks the next, with the end callback run in between when the path is at its end. Starts and
 * stops change a shared move number, which the code compares after each callback so as not to
 * touch a move that the callback began or ended.
 */
#include "presentation/world/MovablePathHandler.h"

#include <utility>

#include "platform/Geometry.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "presentation/world/RollingController.h"
#include "presentation/world/RotateController.h"

namespace gatehold {

using platform::Vector3;

void MovablePathHandler::MoveWithPath(const MovablePath& path, std::function<void()> onEndPath, std::function<void()> onEndNode) {
    if (path.Empty()) {
        platform::Log::Warning("MovablePathHandler: '" + gameObject().Name() + "' was given a path without points");
        Stop();
        return;
    }
    if (rollable) {
        if (!GetComponent<RollingController>()) gameObject().AddComponent<RollingController>();
    } else if (rotable) {
        if (!GetComponent<RotateController>()) gameObject().AddComponent<RotateController>();
    }
    body_ = platform::Ref<platform::Rigidbody>(GetComponent<platform::Rigidbody>());
    OnEndPath = std::move(onEndPath);
    OnEndNode = std::move(onEndNode);
    Moving = true;
    ++moveId_;
    // This also switches the handler's own frame step back on, so manual driving has to be set
    // after the start.
    SetEnabled(true);
    Path = path.Clone();
    Path.Loop = loop;
    Path.index = -1;
    target.Reset();
    // Placing the object uses up the first point, so it heads for the second. On a one-point path
    // the end callback therefore runs before this call returns.
    if (startAtFirstPoint)
        if (Point* first = Path.NextPoint()) transform().SetPosition(first->GetPosition());
    ChooseNextTarget();
}

void MovablePathHandler::MoveTo(const Vector3& position, std::function<void()> done) {
    const float distance = Vector3::Distance(transform().Position(), position);
    // 12 units at speed 6 take 2 seconds.
    const double duration = speed > 0 ? distance / speed : 0;
    auto tween = platform::Tweens::Move(transform(), position, duration);
    if (done) tween->OnComplete(std::move(done));
}

void MovablePathHandler::Stop() {
    // Tells a step that is waiting on a callback that its move is over.
    ++moveId_;
    target.Reset();
    Moving = false;
    // A body keeps its velocity until told otherwise; a stopped mover must not drift on.
    if (body_) body_->velocity = Vector3{};
    if (auto* rolling = GetComponent<RollingController>()) rolling->SetEnabled(false);
}

void MovablePathHandler::ChooseNextTarget() {
    if (Path.EndPath()) {
        const int move = moveId_;
        if (OnEndPath) OnEndPath();
        // The callback started or stopped a move; going on would snap the object or advance the
        // new path.
        if (move != moveId_) return;
        // The frame step can end slightly off the point, so the end position is set outright.
        if (Point* current = target.Get()) transform().SetPosition(current->GetPosition());
        if (!Path.Loop) {
            Stop();
            return;
        }
    }
    Point* next = Path.NextPoint();
    if (!next) {
        platform::Log::Warning("MovablePathHandler: a point of the path of '" + gameObject().Name() + "' is gone");
        Stop();
        return;
    }
    target = platform::Ref<Point>(next);
    const Vector3 p = next->GetPosition();
    const float angle =
        platform::math::SignedAngle(Vector3::Forward(), p + Vector3{0, OffsetY, 0} - transform().Position(), Vector3::Up());
    if (rollable) {
        if (auto* rolling = GetComponent<RollingController>()) {
            rolling->SetEnabled(true);
            rolling->Inversing = Path.Inversing;
            rolling->SetSpeed(speed);
            // The wheel spins about its own z axis, which must lie across the direction of travel:
            // a point straight ahead along world forward has angle 0 and needs heading 90.
            rolling->desiredRot = angle + 90;
        }
    } else if (rotable) {
        if (auto* rotate = GetComponent<RotateController>()) rotate->desiredRot = angle;
    }
}

void MovablePathHandler::Update() {
    Point* point = target.Get();
    if (!point) {
        // A raw pointer that no longer resolves means the point was destroyed; with no raw pointer
        // there is simply no target.
        if (target.Raw()) {
            platform::Log::Warning("MovablePathHandler: the point '" + gameObject().Name() + "' headed for is gone");
            Stop();
        }
        return;
    }
    // Read from the transform, not `GetPosition`, whose noise would shift the goal from frame to
    // frame.
    const Vector3 d = point->transform().Position() - transform().Position();
    const Vector3 n = d.Normalized();
    const Vector3 step = n * (speed * platform::Time::deltaTime());
    bool arrived = false;
    if (!body_) {
        transform().SetPosition(transform().Position() + step);
        // Arrived when the gap before this move was no longer than the step: at speed 6 and 0.02 s
        // the step is 0.12, so a gap of 0.1 counts.
        arrived = d.SqrMagnitude() <= step.SqrMagnitude() || step.SqrMagnitude() == 0;
    } else {
        body_->velocity = n * speed;
        // Physics does the moving here, so the test is looser: the same step arrives within about
        // 0.156 units, the root of 0.0144 + 0.01.
        arrived = d.SqrMagnitude() <= step.SqrMagnitude() + 0.01f;
    }
    if (!arrived) return;
    const int move = moveId_;
    if (OnEndNode) OnEndNode();
    if (move != moveId_) return;
    ChooseNextTarget();
}

}  // namespace gatehold
