#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->transform : nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Transform* parent = Parent();
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 r = localRotation_.Inverse() * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* parent = Parent();
    localRotation_ = parent ? parent->Rotation().Inverse() * q : q;
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

}  // namespace gatehold::platform
