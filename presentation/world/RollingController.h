#pragma once
// Rolls its object like a wheel: it spins about its own z axis at `RollSpeed` degrees a second
// (backwards when `Inversing`) while its heading eases towards `desiredRot` about the vertical.
#include "platform/JsonRange.h"
#include "platform/JsonTypes.h"
#include "platform/engine/Component.h"

namespace gatehold {

class RollingController : public platform::Component {
    GATEHOLD_TYPE(RollingController)
public:
    static constexpr float baseRollSpeed = 720;

    float dampingRot = 10;
    // Heading in degrees about the vertical axis.
    float desiredRot = 0;
    bool Inversing = false;
    float RollSpeed = baseRollSpeed;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "dampingRot", dampingRot, 0, 1e6f);
        v("desiredRot", desiredRot);
        v("Inversing", Inversing);
        v("RollSpeed", RollSpeed);
    }

    // A mover's speed in world units a second: one unit a second rolls at the base speed.
    void SetSpeed(float speed) { RollSpeed = speed * baseRollSpeed; }

protected:
    void Update() override;
};

}  // namespace gatehold
