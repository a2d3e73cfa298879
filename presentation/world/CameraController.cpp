/*
 * Builds a goal from the target's position, clamped on the chosen axes, plus the offset child's
 * local position, and eases the rig towards it. The three update hooks share one follow step, and
 * the update type lets at most one of them through. An offset tween moves the child, whose
 * position is read afresh in each step.
 */
#include "presentation/world/CameraController.h"

#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

using platform::Vector3;
namespace math = platform::math;

Vector3 CameraController::CurrentOffset() const {
    return offsetControl ? offsetControl->transform.LocalPosition() : Vector3{};
}

void CameraController::LerpOffset(const Vector3& offset, float duration, float delay) {
    if (!offsetControl) return;
    // A tween left running would go on writing the child's position against the new move.
    if (offsetTween_) offsetTween_->Kill();
    offsetTween_.reset();
    if (duration > 0) {
        offsetTween_ = platform::Tweens::LocalMove(offsetControl->transform, offset, duration)->SetDelay(delay);
    } else {
        offsetControl->transform.SetLocalPosition(offset);
    }
}

void CameraController::Start() {
    camera_ = platform::Ref<platform::Camera>(gameObject().GetComponentInChildren<platform::Camera>());
}

void CameraController::Update() {
    if (updateType == UpdateType::Normal) UpdateFollow();
}

void CameraController::LateUpdate() {
    if (updateType == UpdateType::Late) UpdateFollow();
}

void CameraController::FixedUpdate() {
    if (updateType == UpdateType::Fixed) UpdateFollow();
}

void CameraController::UpdateFollow() {
    if (!target) return;
    Vector3 p = target->transform.Position();
    // The bounds hold the target, not the goal: target x 12 with a maximum of 10 and an offset of
    // 1 gives 11.
    if (useBoundX) p.x = math::Clamp(p.x, minBound.x, maxBound.x);
    if (useBoundY) p.y = math::Clamp(p.y, minBound.y, maxBound.y);
    if (useBoundZ) p.z = math::Clamp(p.z, minBound.z, maxBound.z);
    const Vector3 goal = p + CurrentOffset();
    const float dt = platform::Time::deltaTime();
    platform::Transform& rig = transform();
    // With `smooth` 5 and a step of 0.02 s the rig covers a tenth of the gap; the clamp stops a
    // long frame from overshooting.
    if (smoothType == SmoothType::SmoothLerp)
        rig.SetPosition(Vector3::Lerp(rig.Position(), goal, math::Clamp01(smooth * dt)));
    else
        rig.SetPosition(math::SmoothDamp(rig.Position(), goal, currentVelocity, dampTime * dt, dt));
    if (camera_ && lookAt) {
        const Vector3 towards = lookAt->transform.Position() - camera_->transform().Position();
        // At zero distance there is no direction to face, so the camera keeps its rotation.
        if (towards.SqrMagnitude() > 0) camera_->transform().SetRotation(math::LookRotation(towards, Vector3::Up()));
    }
}

}  // namespace gatehold
