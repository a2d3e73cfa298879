#include "presentation/world/SplineFollower.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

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

void SplineFollower::Place() {
    if (SplinePath* spline = spline_.Get()) transform().SetPosition(spline->WorldPoint(position_, hint_));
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
