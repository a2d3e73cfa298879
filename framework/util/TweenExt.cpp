#include "framework/util/TweenExt.h"

namespace gatehold {

using platform::Tween;
using platform::Tweens;
using platform::Vector3;

Tween::Ptr TweenExt::Jump3D(platform::Transform& transform, Vector3 target, float jumpPower, double duration) {
    return Jump3D(transform, target, duration, Vector3(0, jumpPower, 0));
}

Tween::Ptr TweenExt::Jump3D(platform::Transform& transform, Vector3 target, double duration, Vector3 midPointOffset) {
    // The midpoint is fixed from where the object is now; the path itself starts wherever the
    // object is when the tween begins.
    const Vector3 mid = (transform.Position() + target) * 0.5f + midPointOffset;
    return Tweens::Path(transform, {mid, target}, duration, kPathResolution);
}

}  // namespace gatehold
