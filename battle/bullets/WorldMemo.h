#pragma once
// World values of one transform, kept while neither it nor a parent changed (the transforms'
// stamps tell): a shot reads the same still points and parents frame after frame. Each gives the
// very bits the plain Transform call gives.
#include <cstdint>

#include "platform/Math.h"
#include "platform/engine/Transform.h"

namespace gatehold {

// Each memo serves one of the uses below, for one transform at a time.
class WorldMemo {
public:
    // t.Rotation().
    const platform::Quaternion& Rotation(const platform::Transform& t) {
        if (!Holds(t)) {
            rotation_ = t.Rotation();
            Keep(t);
        }
        return rotation_;
    }
    // t.Position().
    const platform::Vector3& Position(const platform::Transform& t) {
        if (!Holds(t)) {
            position_ = t.Position();
            Keep(t);
        }
        return position_;
    }
    // t.SetPosition(p), left out when it would write what the last call wrote.
    void SetPosition(platform::Transform& t, const platform::Vector3& p) {
        if (Holds(t) && platform::math::SameBits(p, position_)) return;
        t.SetPosition(p);
        position_ = p;
        Keep(t);
    }

private:
    bool Holds(const platform::Transform& t) const { return of_ == &t && at_ != 0 && t.ChainStamp() <= at_; }
    void Keep(const platform::Transform& t) {
        of_ = &t;
        at_ = platform::Transform::Now();
    }

    const platform::Transform* of_ = nullptr;
    uint64_t at_ = 0;
    platform::Vector3 position_;
    platform::Quaternion rotation_;
};

}  // namespace gatehold
