#pragma once
// Turns its object about its own axes by `direction` x `speed` degrees per second of game time.
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class Rotator : public platform::Component {
    GATEHOLD_TYPE(Rotator)
public:
    platform::Vector3 direction;
    float speed = 0;

    template <class V>
    void Visit(V& v) {
        v("direction", direction);
        v("speed", speed);
    }

protected:
    void Update() override;
};

}  // namespace gatehold
