#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// derived through the parent chain on every read, so moving a parent moves its children.
#include <cstdint>

#include "platform/Math.h"

namespace gatehold::platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Touch();
    }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    // When a world value worked out from this transform can be kept: every change of a local value
    // or of the parent stamps the transform with the next tick of one process-wide count, so a
    // value worked out at tick T still holds while ChainStamp() <= T.
    static uint64_t Now() { return clock_; }
    // The latest stamp of this transform and its parents.
    uint64_t ChainStamp() const;

private:
    friend class GameObject;
    void Touch();

    static inline uint64_t clock_ = 0;
    GameObject& owner_;
    uint64_t stamp_ = ++clock_;
    // Moved at most: no turn or scale of its own (exactly the identity rotation and unit scale),
    // and no position component of -0.
    bool onlyMoves_ = true;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace gatehold::platform
