#pragma once
// A path through control points, curved between them (centripetal-free uniform Catmull-Rom) and
// measured by arc length, so that a follower moving at a speed in world units a second covers
// equal distances in equal times wherever it is on the curve.
//
// Units: points are in the path object's own space; lengths are in world units along the curve
// (the object's scale is taken into account, assumed uniform). A position on the path is the
// fraction of its length, from 0 at the first point to 1 at the last.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "presentation/world/ShiftMapping.h"

namespace gatehold {

class SplinePath : public platform::Component {
    GATEHOLD_TYPE(SplinePath)
public:
    // The control points, in the object's own space; the curve passes through each of them.
    std::vector<platform::Vector3> points;

    template <class V>
    void Visit(V& v) {
        v("points", points);
    }

    // Rebuilds the curve's tables after `points` changed (done on creation).
    void Rebuild();

    // The curve's length in world units; 0 for fewer than two points.
    float Length() const;
    // The point at a position (fraction of the length, clamped to 0..1), in the object's own space
    // and in the world.
    platform::Vector3 LocalPoint(float position) const;
    platform::Vector3 WorldPoint(float position) const;
    // The direction of travel there, in the world, not normalised.
    platform::Vector3 WorldTangent(float position) const;
    // The way from the path's own space into the space of `parent`'s object (the world's, for
    // none), for a walker placed there. It is kept for every walker under that parent, and worked
    // out again only after a transform on the way (the path's chain or the parent's) changed.
    const ShiftMapping& MappingInto(const platform::Transform* parent);
    // For a walker under `parent`: the point at a position in the space of the parent's object,
    // as MappingInto's way gives it; false, with the point in the path's own space instead, when
    // only the transforms' walk gives the bits. The walker keeps `hint` between calls: the search
    // for the length sample starts where the last one ended, as a walker moves on a little at a
    // time.
    bool PointInto(const platform::Transform* parent, float position, size_t& hint, platform::Vector3& out);

protected:
    void OnCreated() override { Rebuild(); }

private:
    // The parameter (segment index + fraction) at a fraction of the length.
    float ParameterAt(float position) const;
    float ParameterAt(float position, size_t& hint) const;
    // The parameter inside the step of the first sample at or past `target`.
    float ParameterInStep(size_t i, float target) const;
    // Per segment, the four terms of the curve's polynomial in the fraction inside it (constant
    // first); they are the very sub-expressions of the Catmull-Rom sum, so summing them gives its
    // bits.
    struct Terms {
        platform::math::Float4 c0, c1, c2, c3;
    };
    // The terms of a segment, from the points around it.
    Terms TermsOf(int segment) const;
    // The segment of `parameter`, and the fraction inside it in `t`.
    int SegmentAt(float parameter, float& t) const;
    platform::Vector3 Evaluate(float parameter) const;
    // The same, the three axes in the first lanes.
    platform::math::Float4 Evaluate4(float parameter) const;
    platform::Vector3 Derivative(float parameter) const;

    // Per segment.
    std::vector<Terms> terms_;
    // Cumulative local length at each sample; kSamples samples per segment.
    std::vector<float> lengths_;
    static constexpr int kSamples = 16;

    // A mapping of MappingInto, with what it was worked out for (compared only, never followed).
    struct Way {
        const platform::Transform* parent = nullptr;
        // Transform::Now() when worked out (0: never), and Transform::WatchedChanges() when last
        // known to hold: every transform on the way is watched from then on.
        uint64_t at = 0;
        uint64_t watched = 0;
        ShiftMapping mapping;
    };
    const ShiftMapping& WorkOut(Way& way, const platform::Transform* parent);
    // The way found last, if it is the one for `parent` and no watched transform changed since.
    const ShiftMapping* KeptMapping(const platform::Transform* parent) const;
    // Walkers of one path are mostly under one parent; a few more are kept, the oldest replaced.
    std::array<Way, 4> ways_;
    uint8_t nextWay_ = 0;
    // The way found last: walkers of one parent come one after another, so it is looked at first.
    uint8_t lastWay_ = 0;
};

}  // namespace gatehold
