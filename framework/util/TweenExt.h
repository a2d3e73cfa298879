#pragma once
// A thrown object's curved flight: a Catmull-Rom path from where the object is, over a raised
// midpoint, to the target.
#include "platform/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

namespace gatehold {

class TweenExt {
public:
    static constexpr int kPathResolution = 10;

    // Over the midpoint of the current position and `target`, raised by `jumpPower` on y.
    static platform::Tween::Ptr Jump3D(platform::Transform& transform, platform::Vector3 target, float jumpPower,
                                       double duration);
    // Over that midpoint moved by `midPointOffset`.
    static platform::Tween::Ptr Jump3D(platform::Transform& transform, platform::Vector3 target, double duration,
                                       platform::Vector3 midPointOffset);
};

}  // namespace gatehold
