#include "presentation/effects/Spinner.h"

#include "platform/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

using platform::Random;
using platform::Vector3;

void Spinner::OnCreated() {
    Random& random = Random::Default();
    // Drawn in the order x, y, z, so that one seed gives one set of rates.
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    const float z = random.Range(-1.0f, 1.0f);
    _axis = {axis.x + x * axisPadding.x, axis.y + y * axisPadding.y, axis.z + z * axisPadding.z};
}

void Spinner::Update() {
    auto& t = transform();
    t.SetLocalEulerAngles(t.LocalEulerAngles() + _axis * platform::Time::deltaTime());
}

}  // namespace gatehold
