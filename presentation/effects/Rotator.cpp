#include "presentation/effects/Rotator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

void Rotator::Update() {
    auto& t = transform();
    // About the object's own axes: the step is applied after its present rotation.
    const platform::Vector3 step = direction * (speed * platform::Time::deltaTime());
    t.SetLocalRotation(t.LocalRotation() * platform::Quaternion::Euler(step));
}

}  // namespace gatehold
