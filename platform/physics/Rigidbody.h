#pragma once
// A body that physics moves. The stand-in has no forces, gravity or collisions: in every fixed
// step a body that is not kinematic moves by its velocity. That is all that movers that hand
// their speed to a body need.
#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

class Rigidbody : public Component {
    GATEHOLD_TYPE(Rigidbody)
public:
    Vector3 velocity{};
    bool isKinematic = false;

    template <class V>
    void Visit(V& v) {
        v("velocity", velocity);
        v("isKinematic", isKinematic);
    }

protected:
    void FixedUpdate() override;
};

}  // namespace gatehold::platform
