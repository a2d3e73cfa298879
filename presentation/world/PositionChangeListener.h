#pragma once
// Reports, in the late pass of a frame, that its object has moved since the last report (the
// first frame always reports). Moves closer than the engine's vector tolerance do not count.
#include <functional>
#include <limits>

#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class PositionChangeListener : public platform::Component {
    GATEHOLD_TYPE(PositionChangeListener)
public:
    std::function<void()> OnChanged;
    platform::Vector3 LastPosition{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::infinity()};

protected:
    void LateUpdate() override;
};

}  // namespace gatehold
