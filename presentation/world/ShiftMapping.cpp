#include "presentation/world/ShiftMapping.h"

#include <algorithm>
#include <cmath>

#include "platform/Geometry.h"
#include "platform/engine/Transform.h"

namespace gatehold {

using platform::Transform;
using platform::Vector3;

bool ShiftMapping::OnlyMoves(const Transform& t) {
    return t.OnlyMoves() && platform::math::IsFinite(t.LocalPosition());
}

bool ShiftMapping::Axis::Add(float offset) {
    // Once a non-zero offset was added, the value is never -0 (an exact sum of zero is +0), so a
    // zero after it changes nothing; one before it makes a zero +0, which the offset overwrites.
    if (offset != 0) {
        if (count == kOffsets) return false;
        offsets[count++] = offset;
    } else if (!std::signbit(offset)) {
        zero = 0.0f;
    }
    return true;
}

void ShiftMapping::Add(const Vector3& offset) {
    usable_ = axes_[0].Add(offset.x) && usable_;
    usable_ = axes_[1].Add(offset.y) && usable_;
    usable_ = axes_[2].Add(offset.z) && usable_;
    sums_ = std::max({axes_[0].Sums(), axes_[1].Sums(), axes_[2].Sums()});
    for (uint8_t i = 0; i < sums_; ++i)
        for (int a = 0; a < 3; ++a) lanes_[i][a] = i < axes_[a].Sums() ? axes_[a].Sum(i) : -0.0f;
}

void ShiftMapping::AddToWorld(const Transform& from) {
    for (const Transform* t = &from; t && usable_; t = t->Parent()) {
        if (!OnlyMoves(*t)) {
            usable_ = false;
            return;
        }
        Add(t->LocalPosition());
    }
}

void ShiftMapping::AddFromWorld(const Transform& to) {
    // From the root down: the chain is short, so it is walked again for each level.
    int depth = 0;
    for (const Transform* t = &to; t; t = t->Parent()) ++depth;
    for (int level = depth - 1; level >= 0 && usable_; --level) {
        const Transform* t = &to;
        for (int i = 0; i < level; ++i) t = t->Parent();
        if (!OnlyMoves(*t)) {
            usable_ = false;
            return;
        }
        // The offset taken away (the same bits as adding its negation), then the walk's +0,
        // which makes a -0 left by it +0.
        Add(-t->LocalPosition());
        Add({0.0f, 0.0f, 0.0f});
    }
}

}  // namespace gatehold
