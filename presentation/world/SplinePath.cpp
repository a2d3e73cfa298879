#include "presentation/world/SplinePath.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace gatehold {

using platform::Transform;
using platform::Vector3;
using platform::math::ToFloat4;
using platform::math::ToVector3;

namespace {
// The curve through p1 and p2 (p0 and p3 around them) is, at a fraction t of the segment,
// (c0 + c1 t + c2 t² + c3 t³) / 2: the terms are worked out once per segment, and summed in
// this order for every point (the three axes side by side, each with its own sums' bits).
template <class Terms>
platform::math::Float4 CatmullRom4(const Terms& s, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (s.c0 + s.c1 * t + s.c2 * t2 + s.c3 * t3) * 0.5f;
}
template <class Terms>
Vector3 CatmullRom(const Terms& s, float t) {
    return ToVector3(CatmullRom4(s, t));
}
template <class Terms>
Vector3 CatmullRomDerivative(const Terms& s, float t) {
    const float t2 = t * t;
    return ToVector3((s.c1 + s.c2 * (2.0f * t) + s.c3 * (3.0f * t2)) * 0.5f);
}
}  // namespace

void SplinePath::Rebuild() {
    terms_.clear();
    lengths_.clear();
    if (points.size() < 2) return;
    const int segments = static_cast<int>(points.size()) - 1;
    terms_.reserve(static_cast<size_t>(segments));
    for (int s = 0; s < segments; ++s) terms_.push_back(TermsOf(s));
    lengths_.reserve(static_cast<size_t>(segments * kSamples + 1));
    lengths_.push_back(0);
    Vector3 previous = points.front();
    for (int i = 1; i <= segments * kSamples; ++i) {
        const Vector3 p = Evaluate(static_cast<float>(i) / kSamples);
        lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
        previous = p;
    }
}

float SplinePath::Length() const {
    if (lengths_.empty()) return 0;
    return lengths_.back() * transform().LossyScale().x;
}

[[gnu::always_inline]] inline float SplinePath::ParameterInStep(size_t i, float target) const {
    if (i == 0) return 0;
    if (i == lengths_.size()) return static_cast<float>(lengths_.size() - 1) / kSamples;
    const float a = lengths_[i - 1], b = lengths_[i];
    const float f = b > a ? (target - a) / (b - a) : 0;
    return (static_cast<float>(i - 1) + f) / kSamples;
}

// A walker's every frame goes through here: inlined into PointInto.
[[gnu::always_inline]] inline float SplinePath::ParameterAt(float position, size_t& hint) const {
    if (lengths_.size() < 2) return 0;
    const float target = platform::math::Clamp01(position) * lengths_.back();
    // The first sample at or past the target: the hint's, or the one after it, when the samples
    // around them say so; a search of the whole table otherwise.
    auto first = [&](size_t i) { return i < lengths_.size() && lengths_[i] >= target && (i == 0 || lengths_[i - 1] < target); };
    size_t i = hint;
    if (!first(i) && !first(++i)) i = static_cast<size_t>(std::lower_bound(lengths_.begin(), lengths_.end(), target) - lengths_.begin());
    hint = i;
    return ParameterInStep(i, target);
}

float SplinePath::ParameterAt(float position) const {
    size_t hint = 0;
    return ParameterAt(position, hint);
}

SplinePath::Terms SplinePath::TermsOf(int segment) const {
    // The ends repeat their own point, so the curve starts and ends on them.
    const int last = static_cast<int>(points.size()) - 1;
    const Vector3& p0 = points[static_cast<size_t>(std::max(segment - 1, 0))];
    const Vector3& p1 = points[static_cast<size_t>(segment)];
    const Vector3& p2 = points[static_cast<size_t>(segment + 1)];
    const Vector3& p3 = points[static_cast<size_t>(std::min(segment + 2, last))];
    return {ToFloat4(p1 * 2.0f), ToFloat4(p2 - p0), ToFloat4(p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3),
            ToFloat4(p1 * 3.0f - p0 - p2 * 3.0f + p3)};
}

int SplinePath::SegmentAt(float parameter, float& t) const {
    const int segment = std::clamp(static_cast<int>(parameter), 0, static_cast<int>(points.size()) - 2);
    t = parameter - static_cast<float>(segment);
    return segment;
}

[[gnu::always_inline]] inline platform::math::Float4 SplinePath::Evaluate4(float parameter) const {
    const size_t segments = terms_.size();
    if (segments != 0 && segments + 1 == points.size()) [[likely]] {
        const int segment = std::clamp(static_cast<int>(parameter), 0, static_cast<int>(segments) - 1);
        return CatmullRom4(terms_[static_cast<size_t>(segment)], parameter - static_cast<float>(segment));
    }
    if (points.empty()) return ToFloat4({});
    if (points.size() == 1) return ToFloat4(points.front());
    float t = 0;
    const int segment = SegmentAt(parameter, t);
    // Points added or taken away without a Rebuild: worked out from them as they are.
    return CatmullRom4(TermsOf(segment), t);
}

Vector3 SplinePath::Evaluate(float parameter) const { return ToVector3(Evaluate4(parameter)); }

Vector3 SplinePath::Derivative(float parameter) const {
    if (points.size() < 2) return {};
    float t = 0;
    const int segment = SegmentAt(parameter, t);
    const Terms s = terms_.size() + 1 == points.size() ? terms_[static_cast<size_t>(segment)] : TermsOf(segment);
    return CatmullRomDerivative(s, t);
}

Vector3 SplinePath::LocalPoint(float position) const { return Evaluate(ParameterAt(position)); }

Vector3 SplinePath::WorldPoint(float position) const { return transform().TransformPoint(LocalPoint(position)); }

Vector3 SplinePath::WorldTangent(float position) const {
    const Vector3 d = Derivative(ParameterAt(position));
    return transform().TransformPoint(d) - transform().TransformPoint(Vector3::Zero());
}

[[gnu::always_inline]] inline const ShiftMapping* SplinePath::KeptMapping(const Transform* parent) const {
    // At most one way is kept per parent: the last one found is it, mostly.
    const Way& last = ways_[lastWay_];
    return last.at != 0 && last.parent == parent && last.watched == Transform::WatchedChanges() ? &last.mapping : nullptr;
}

bool SplinePath::PointInto(const Transform* parent, float position, size_t& hint, Vector3& out) {
    const ShiftMapping* kept = KeptMapping(parent);
    const ShiftMapping& mapping = kept ? *kept : MappingInto(parent);
    const platform::math::Float4 local = Evaluate4(ParameterAt(position, hint));
    if (mapping.Usable()) {
        const platform::math::Float4 mapped = mapping.Apply(local);
        if (ShiftMapping::FiniteAxes(mapped)) {
            out = ToVector3(mapped);
            return true;
        }
    }
    out = ToVector3(local);
    return false;
}

const ShiftMapping& SplinePath::MappingInto(const Transform* parent) {
    if (const ShiftMapping* kept = KeptMapping(parent)) return *kept;
    const uint64_t watched = Transform::WatchedChanges();
    for (size_t i = 0; i < ways_.size(); ++i) {
        Way& way = ways_[i];
        if (way.at == 0 || way.parent != parent) continue;
        lastWay_ = static_cast<uint8_t>(i);
        if (way.watched == watched) return way.mapping;
        // A watched transform changed: the way holds still unless it was one on it.
        if (transform().ChainStamp() > way.at || (parent && parent->ChainStamp() > way.at)) return WorkOut(way, parent);
        way.watched = watched;
        return way.mapping;
    }
    lastWay_ = nextWay_;
    Way& way = ways_[nextWay_];
    nextWay_ = static_cast<uint8_t>((nextWay_ + 1) % ways_.size());
    return WorkOut(way, parent);
}

const ShiftMapping& SplinePath::WorkOut(Way& way, const Transform* parent) {
    way.mapping = ShiftMapping();
    way.mapping.AddToWorld(transform());
    if (parent) way.mapping.AddFromWorld(*parent);
    for (const Transform* t = &transform(); t; t = t->Parent()) t->Watch();
    for (const Transform* t = parent; t; t = t->Parent()) t->Watch();
    way.parent = parent;
    way.at = Transform::Now();
    way.watched = Transform::WatchedChanges();
    return way.mapping;
}

}  // namespace gatehold
