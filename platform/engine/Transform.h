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
    // Its end is a change of a watched transform: a keeper that compared addresses alone could
    // take a new transform in its place for it.
    ~Transform() {
        if (watched_) ++watchedChanges_;
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const { return parent_; }

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Moved();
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
    // No turn or scale of its own and no position component of -0: through it, a finite point's
    // world value is the position added to it.
    bool OnlyMoves() const { return onlyMoves_; }
    // The latest stamp of this transform and its parents.
    uint64_t ChainStamp() const {
        uint64_t latest = stamp_;
        for (const Transform* t = parent_; t; t = t->parent_) latest = latest < t->stamp_ ? t->stamp_ : latest;
        return latest;
    }
    // For values worked out through a few transforms that seldom change while many readers use
    // them every frame: once each of those transforms is watched, WatchedChanges() stays the same
    // while none of them changed (a local value, the parent, or its end), and one count read
    // stands for the walk of all their stamps. Watching is for good; a transform watched for a
    // keeper gone only makes the count tick for nothing.
    void Watch() const { watched_ = true; }
    static uint64_t WatchedChanges() { return watchedChanges_; }

private:
    friend class GameObject;
    // A local value changed (Moved: the position alone).
    void Touch();
    void Moved() {
        stamp_ = ++clock_;
        // onlyMoves_: no component is -0; still_: every component is +0 (all bits clear).
        constexpr uint32_t kNegativeZero = 0x80000000u;
        const uint32_t x = math::Bits(localPosition_.x), y = math::Bits(localPosition_.y), z = math::Bits(localPosition_.z);
        onlyMoves_ = unturned_ & (x != kNegativeZero) & (y != kNegativeZero) & (z != kNegativeZero);
        still_ = unturned_ & ((x | y | z) == 0);
        if (watched_) ++watchedChanges_;
    }
    // The transform's own step from its parent's space into the world's, and back. `clean` tells
    // whether the point is known to be finite and free of -0, and is set for the result.
    Vector3 Up(const Vector3& local, bool& clean) const;
    Vector3 Down(const Vector3& p, bool& clean) const;

    static inline uint64_t clock_ = 0;
    static inline uint64_t watchedChanges_ = 0;
    GameObject& owner_;
    // The parent object's transform, kept by GameObject as it moves the object in the tree: world
    // values walk this chain on every read.
    Transform* parent_ = nullptr;
    uint64_t stamp_ = ++clock_;
    // No turn or scale of its own: exactly the identity rotation and unit scale.
    bool unturned_ = true;
    // Moved at most: unturned, and no position component of -0.
    bool onlyMoves_ = true;
    // Not even moved: only moves, by +0 in every component. Both ways through such a level a
    // finite point keeps its value and has its zeros made +0, which leaves a point that is
    // already finite and free of -0 exactly as it is.
    bool still_ = true;
    // See Watch(): its own bookkeeping, not a value of the transform.
    mutable bool watched_ = false;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace gatehold::platform
