/*
 * RotateTo only stores a heading, and each Update closes part of the gap to it, so the latest call
 * wins.
 */
#include "presentation/world/RotateController.h"

#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

using platform::Vector3;

void RotateController::RotateTo(const Vector3& point) {
    desiredRot = platform::math::SignedAngle(Vector3::Forward(), point - transform().Position(), Vector3::Up());
}

void RotateController::Update() {
    platform::Transform& t = transform();
    const Vector3 e = t.EulerAngles();
    const platform::Quaternion goal = platform::Quaternion::Euler(e.x, desiredRot, e.z);
    // At the default damping, a 0.02 s frame gives a weight of 0.2.
    t.SetRotation(platform::math::Nlerp(t.Rotation(), goal, platform::Time::deltaTime() * dampingRot));
}

}  // namespace gatehold
