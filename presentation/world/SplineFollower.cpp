#include "presentation/world/SplineFollower.h"

#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

using platform::Transform;
using platform::Vector3;

// Every walker every frame: inlined into Update.
[[gnu::always_inline]] inline void SplineFollower::Place(SplinePath& spline) {
    Transform& t = gameObject().transform;
    // Through transforms that only move, the path's point maps straight to the object's own
    // position; any other chain, or a point off the finite range, takes the transforms' walk.
    Vector3 point;
    if (spline.PointInto(t.Parent(), position_, hint_, point)) [[likely]] {
        t.SetLocalPosition(point);
        return;
    }
    t.SetPosition(spline.transform().TransformPoint(point));
}

void SplineFollower::SetSpline(SplinePath* spline) {
    spline_ = platform::Ref<SplinePath>(spline);
    length_ = spline ? spline->Length() : 0;
    playing_ = false;
    SetPosition(0);
}

void SplineFollower::SetPosition(float position) {
    position_ = platform::math::Clamp01(position);
    if (SplinePath* spline = spline_.Get()) Place(*spline);
}

void SplineFollower::Stop() {
    playing_ = false;
    spline_.Reset();
    length_ = 0;
}

void SplineFollower::Update() {
    if (!playing_) return;
    SplinePath* spline = spline_.Get();
    if (!spline) return;
    // A path without length is at its end as soon as it is walked.
    position_ = length_ > 0 ? position_ + speed * platform::Time::deltaTime() / length_ : 1;
    const bool end = !(position_ < 1);
    if (end) position_ = 1;
    Place(*spline);
    if (!end) [[likely]]
        return;
    playing_ = false;
    onEndReached.Invoke();
}

}  // namespace gatehold
