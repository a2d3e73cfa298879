#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

namespace {
using math::Bits;
bool PositiveZero(float v) { return Bits(v) == 0; }
// x - x is +0 for every finite x and NaN for an infinite one or a NaN, so the sum is 0 exactly
// when all three are finite (one test instead of one a component).
bool Finite(const Vector3& v) { return (v.x - v.x) + (v.y - v.y) + (v.z - v.z) == 0; }

// A transform's parents from the top down, for the values worked out root first: the levels
// below `above` (or below the root when it is none), this transform last. The part above a
// chain deeper than this (rare) goes by recursion.
struct Chain {
    static constexpr int kMax = 16;
    const Transform* levels[kMax];
    int n = 0;
    const Transform* above = nullptr;
    explicit Chain(const Transform* t) {
        for (; t && n < kMax; t = t->Parent()) levels[n++] = t;
        above = t;
    }
};
}  // namespace

void Transform::Touch() {
    const Quaternion& q = localRotation_;
    const Vector3& s = localScale_;
    unturned_ = PositiveZero(q.x) && PositiveZero(q.y) && PositiveZero(q.z) && q.w == 1 && s.x == 1 && s.y == 1 && s.z == 1;
    Moved();
}

inline Vector3 Transform::Up(const Vector3& local, bool& clean) const {
    // Through a transform that only moves, turning and scaling a finite point changes nothing but
    // the sign of a zero, and adding a position without a -0 makes every zero +0 anyway: adding
    // the position alone gives the same bits as the full sum. `clean`: the point is known to be
    // finite and free of -0, which a still level keeps as it is.
    if (onlyMoves_ && (clean || Finite(local))) {
        clean = still_;
        return localPosition_ + local;
    }
    clean = false;
    return localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
}

inline Vector3 Transform::Down(const Vector3& p, bool& clean) const {
    // As in Up: the unturned, unscaled offset of a finite point has the full sums' bits once its
    // zeros are made +0 (which turning by the identity does to them), and that leaves it clean.
    const Vector3 d = p - localPosition_;
    if (onlyMoves_ && Finite(d)) {
        clean = true;
        return {d.x + 0.0f, d.y + 0.0f, d.z + 0.0f};
    }
    clean = false;
    Vector3 r = localRotation_.Inverse() * d;
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    bool clean = false;
    for (const Transform* t = this; t; t = t->parent_)
        if (!(clean && t->still_)) p = t->Up(p, clean);
    return p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Chain chain(this);
    Vector3 p = chain.above ? chain.above->InverseTransformPoint(world) : world;
    bool clean = false;
    for (int i = chain.n; i-- > 0;)
        if (!(clean && chain.levels[i]->still_)) p = chain.levels[i]->Down(p, clean);
    return p;
}

Vector3 Transform::Position() const {
    Vector3 p = localPosition_;
    bool clean = false;
    for (const Transform* t = parent_; t; t = t->parent_)
        if (!(clean && t->still_)) p = t->Up(p, clean);
    return p;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) { SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q); }

Vector3 Transform::LossyScale() const {
    Chain chain(this);
    int i = chain.n - 1;
    Vector3 s = chain.above ? Vector3::Scale(chain.above->LossyScale(), chain.levels[i]->localScale_) : chain.levels[i]->localScale_;
    while (i-- > 0) s = Vector3::Scale(s, chain.levels[i]->localScale_);
    return s;
}

}  // namespace gatehold::platform
