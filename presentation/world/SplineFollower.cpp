#include "presentation/world/SplineFollower.h"

#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

using platform::Transform;
using platform::Vector3;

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

void SplineFollower::Place(SplinePath& spline) {
    Transform& t = gameObject().transform;
    // Through transforms that only move, the path's point maps straight to the object's own
    // position; any other chain, or a point off the finite range, takes the transforms' walk.
    const ShiftMapping& mapping = spline.MappingInto(t.Parent());
    const Vector3 local = spline.LocalPoint(position_, hint_);
    if (mapping.Usable()) {
        const Vector3 mapped = mapping.Apply(local);
        if (platform::math::IsFinite(mapped)) {
            t.SetLocalPosition(mapped);
            return;
        }
    }
    t.SetPosition(spline.transform().TransformPoint(local));
}

void SplineFollower::Update() {
    if (!playing_) return;
    SplinePath* spline = spline_.Get();
    if (!spline) return;
    // A path without length is at its end as soon as it is walked.
    position_ = length_ > 0 ? position_ + speed * platform::Time::deltaTime() / length_ : 1;
    if (position_ < 1) {
        Place(*spline);
        return;
    }
    position_ = 1;
    Place(*spline);
    playing_ = false;
    onEndReached.Invoke();
}

}  // namespace gatehold
