#pragma once
// Shapes that physics queries find: spheres and boxes on objects, placed by their object's
// world transform (a box turns with its object, so an unturned box is axis-aligned). They take
// part while enabled on an active object, on their object's layer. Nothing collides or moves:
// only the queries of Physics see them.
#include "platform/Geometry.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

class Collider;
class SphereCollider;

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;  // of the surface hit, pointing out of it
    float distance = 0;
    GameObject* gameObject() const;
};

class Collider : public Component {
    GATEHOLD_TYPE(Collider)
public:
    bool isTrigger = false;
    // Offset of the shape in the object's local space.
    Vector3 center{};

    // The first point of this shape along the ray within `maxDistance`. A ray that starts inside
    // the shape does not hit it.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // The point of the shape nearest to `point` (the point itself when inside).
    virtual Vector3 ClosestPoint(const Vector3& point) const = 0;
    // Whether the shape meets a sphere, or a box turned by `rotation` (touching counts).
    virtual bool OverlapsSphere(const Vector3& sphereCenter, float radius) const;
    virtual bool OverlapsBox(const Vector3& boxCenter, const Vector3& halfExtents, const Quaternion& rotation) const = 0;
    // The world centre of the shape and the radius of a sphere about it that holds the shape.
    virtual void BoundingSphere(Vector3& worldCenter, float& radius) const {
        worldCenter = transform().Position();
        radius = 0;
    }
    // This collider as a sphere, when it is one.
    virtual const SphereCollider* AsSphere() const { return nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
    GATEHOLD_TYPE(BoxCollider)
public:
    Vector3 size{1, 1, 1};

    template <class V>
    void Visit(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
        v("size", size);
        if constexpr (std::is_same_v<V, JsonReader>)
            if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) throw JsonReadError("BoxCollider.size: expected sizes of 0 or more");
    }

    Vector3 WorldCenter() const;
    Vector3 WorldHalfExtents() const;
    Quaternion WorldRotation() const;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    bool OverlapsBox(const Vector3& boxCenter, const Vector3& halfExtents, const Quaternion& rotation) const override;
    void BoundingSphere(Vector3& worldCenter, float& radius) const override {
        worldCenter = WorldCenter();
        radius = WorldHalfExtents().Magnitude();
    }
};

// Final: what meets a sphere collider follows from its centre and radius alone, which area
// queries may work out for themselves.
class SphereCollider final : public Collider {
    GATEHOLD_TYPE(SphereCollider)
public:
    float radius = 0.5f;

    template <class V>
    void Visit(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
        VisitInRange(v, "radius", radius, 0, 1e7f);
    }

    Vector3 WorldCenter() const { return World().center; }
    // The radius grown by the largest axis of the object's scale.
    float WorldRadius() const { return World().radius; }

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    // As the closest point would tell, with the world sphere looked up once.
    bool OverlapsSphere(const Vector3& sphereCenter, float radius) const override;
    bool OverlapsBox(const Vector3& boxCenter, const Vector3& halfExtents, const Quaternion& rotation) const override;
    void BoundingSphere(Vector3& worldCenter, float& radius) const override {
        const WorldSphere& w = World();
        worldCenter = w.center;
        radius = w.radius;
    }
    const SphereCollider* AsSphere() const override { return this; }

private:
    struct WorldSphere {
        Vector3 center;
        float radius = 0;
        // What they were worked out from: the tick, and the local centre and radius.
        uint64_t at = 0;
        Vector3 localCenter;
        float localRadius = 0;
    };
    // Area queries ask a mob's sphere many times a frame while it stands still: kept until the
    // object, a parent, or the local shape changes.
    const WorldSphere& World() const;
    mutable WorldSphere world_;
};

}  // namespace gatehold::platform
