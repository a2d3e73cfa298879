#pragma once
// A point's way through a chain of transforms that only move it (no turn, no scale of their own),
// kept while the chain stays as it is. Through such a chain a point's axes are only added to, so
// each axis keeps just the additions that can change its bits: the non-zero offsets, in order; an
// offset of 0 matters only when no non-zero one is added at all, and then only for the sign of a
// zero. Applied to a finite point, the mapping gives the very bits the transforms' own walk
// (Transform::TransformPoint, InverseTransformPoint) gives through the same chain; a result that
// is not finite says that walk must be taken instead.
#include <array>
#include <cstdint>

#include "platform/Math.h"

namespace gatehold::platform {
class Transform;
}

namespace gatehold {

class ShiftMapping {
public:
    // Nothing added yet: every point maps to itself.
    ShiftMapping() { lanes_[0] = platform::math::Float4{-0.0f, -0.0f, -0.0f, -0.0f}; }

    // On from the space of `from`'s object into the world: its own offset first, then its
    // parents', as TransformPoint adds them.
    void AddToWorld(const platform::Transform& from);
    // On from the world into the space of `to`'s object: the root's offset taken away first, down
    // to `to`'s own, as InverseTransformPoint does.
    void AddFromWorld(const platform::Transform& to);
    // False once a transform added turns or scales, has an offset of -0 or one that is not
    // finite, or the chain adds more offsets than are kept: then only the walk gives the bits.
    bool Usable() const { return usable_; }

    platform::Vector3 Apply(const platform::Vector3& v) const { return platform::math::ToVector3(Apply(platform::math::ToFloat4(v))); }
    // The same on the three axes in the first lanes (the fourth is added to as well).
    platform::math::Float4 Apply(platform::math::Float4 p) const {
        for (uint8_t i = 0; i < sums_; ++i) p += lanes_[i];
        return p;
    }
    // Whether the first three lanes are finite, as IsFinite asks of a point.
    static bool FiniteAxes(const platform::math::Float4& p) {
        using Bits4 = uint32_t __attribute__((vector_size(16)));
        constexpr uint32_t kExponent = 0x7f800000u;
        const Bits4 all = (reinterpret_cast<const Bits4&>(p) & kExponent) == kExponent;
        return (all[0] | all[1] | all[2]) == 0;
    }

    // A transform that only moves: exactly the identity rotation, unit scale, a finite position
    // without a -0 (through such a transform, the walk adds the position alone).
    static bool OnlyMoves(const platform::Transform& t);

private:
    static constexpr int kOffsets = 8;
    struct Axis {
        std::array<float, kOffsets> offsets{};
        uint8_t count = 0;
        // Added when no offset is: -0 leaves every value as it is, +0 makes a -0 +0.
        float zero = -0.0f;

        bool Add(float offset);
        // What is added to a value of the axis, in order: its offsets, or the zero when it has none.
        uint8_t Sums() const { return count == 0 ? 1 : count; }
        float Sum(uint8_t i) const { return count == 0 ? zero : offsets[i]; }
    };
    void Add(const platform::Vector3& offset);

    std::array<Axis, 3> axes_{};
    // The axes' sums side by side, for Apply to add all three at once: an axis with fewer sums
    // than another is filled up with -0, which leaves every value as it is.
    std::array<platform::math::Float4, kOffsets> lanes_{};
    uint8_t sums_ = 1;
    bool usable_ = true;
};

}  // namespace gatehold
