#include "presentation/world/RollingController.h"

#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

void RollingController::Update() {
    using platform::Time;
    const float roll = RollSpeed * Time::deltaTime() * (Inversing ? -1.0f : 1.0f);
    platform::Transform& t = transform();
    const platform::Quaternion goal = platform::Quaternion::Euler(0, desiredRot, t.EulerAngles().z + roll);
    // Eased by the physics step's share, not the frame's: the turn rate was tuned that way.
    t.SetRotation(platform::math::Nlerp(t.Rotation(), goal, Time::fixedDeltaTime() * dampingRot));
}

}  // namespace gatehold
