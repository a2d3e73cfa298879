#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->transform : nullptr;
}

namespace {
bool PositiveZero(float v) { return v == 0 && !std::signbit(v); }
bool NegativeZero(float v) { return v == 0 && std::signbit(v); }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Transform::Touch() {
    stamp_ = ++clock_;
    const Vector3& p = localPosition_;
    const Quaternion& q = localRotation_;
    const Vector3& s = localScale_;
    onlyMoves_ = PositiveZero(q.x) && PositiveZero(q.y) && PositiveZero(q.z) && q.w == 1 && s.x == 1 && s.y == 1 && s.z == 1 &&
                 !NegativeZero(p.x) && !NegativeZero(p.y) && !NegativeZero(p.z);
}

uint64_t Transform::ChainStamp() const {
    uint64_t latest = stamp_;
    for (const GameObject* p = owner_.Parent(); p; p = p->Parent()) latest = std::max(latest, p->transform.stamp_);
    return latest;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Through a transform that only moves, turning and scaling a finite point changes nothing but
    // the sign of a zero, and adding a position without a -0 makes every zero +0 anyway: adding
    // the position alone gives the same bits as the full sum.
    const Vector3 p = onlyMoves_ && Finite(local) ? localPosition_ + local : localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Transform* parent = Parent();
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    // As in TransformPoint: the unturned, unscaled offset of a finite point has the full sums'
    // bits once its zeros are made +0 (which turning by the identity does to them).
    const Vector3 d = p - localPosition_;
    if (onlyMoves_ && Finite(d)) return {d.x + 0.0f, d.y + 0.0f, d.z + 0.0f};
    Vector3 r = localRotation_.Inverse() * d;
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

}  // namespace gatehold::platform
