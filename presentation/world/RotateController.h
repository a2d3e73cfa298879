#pragma once
// Turns its object about the vertical axis towards the heading `desiredRot`, easing a little
// every frame; the other two angles are kept.
#include "platform/JsonRange.h"
#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class RotateController : public platform::Component {
    GATEHOLD_TYPE(RotateController)
public:
    float dampingRot = 10;
    // Heading in degrees about the vertical axis.
    float desiredRot = 0;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "dampingRot", dampingRot, 0, 1e6f);
        v("desiredRot", desiredRot);
    }

    // Heads for `point`: the signed angle from the world's forward axis to the way there.
    void RotateTo(const platform::Vector3& point);

protected:
    void Update() override;
};

}  // namespace gatehold
