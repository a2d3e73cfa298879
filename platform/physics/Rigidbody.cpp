/*
 * Moves a non-kinematic body by its velocity times the fixed step, in world space, skipping
 * velocities that aren't finite.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {

void Rigidbody::FixedUpdate() {
    if (isKinematic || !math::IsFinite(velocity)) return;
    transform().SetPosition(transform().Position() + velocity * Time::fixedDeltaTime());
}

}  // namespace gatehold::platform
