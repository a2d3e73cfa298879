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
    Place();
}

void SplineFollower::Stop() {
    playing_ = false;
    spline_.Reset();
    length_ = 0;
}

bool SplineFollower::MappingHolds(const SplinePath& spline, const Transform* parent) const {
    return mappedSpline_ == &spline && mappedParent_ == parent && spline.transform().ChainStamp() <= mappedAt_ &&
           (!parent || parent->ChainStamp() <= mappedAt_);
}

void SplineFollower::Remap(const SplinePath& spline, const Transform* parent) {
    mapping_ = ShiftMapping();
    mapping_.AddToWorld(spline.transform());
    if (parent) mapping_.AddFromWorld(*parent);
    mappedSpline_ = &spline;
    mappedParent_ = parent;
    mappedAt_ = Transform::Now();
}

void SplineFollower::Place() {
    SplinePath* spline = spline_.Get();
    if (!spline) return;
    Transform& t = transform();
    const Transform* parent = t.Parent();
    if (!MappingHolds(*spline, parent)) Remap(*spline, parent);
    const Vector3 local = spline->LocalPoint(position_, hint_);
    // Through transforms that only move, the path's point maps straight to the object's own
    // position; any other chain, or a point off the finite range, takes the transforms' walk.
    const Vector3 mapped = mapping_.Usable() ? mapping_.Apply(local) : Vector3{};
    if (mapping_.Usable() && platform::math::IsFinite(mapped))
        t.SetLocalPosition(mapped);
    else
        t.SetPosition(spline->transform().TransformPoint(local));
}

void SplineFollower::Update() {
    if (!playing_ || !spline_) return;
    // A path without length is at its end as soon as it is walked.
    position_ = length_ > 0 ? position_ + speed * platform::Time::deltaTime() / length_ : 1;
    if (position_ < 1) {
        Place();
        return;
    }
    position_ = 1;
    Place();
    playing_ = false;
    onEndReached.Invoke();
}

}  // namespace gatehold
