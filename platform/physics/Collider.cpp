/*
 * Answers ray, nearest-point and overlap questions for turned boxes and spheres in world space.
 * Boxes work out their world shape from the transform on every call, while spheres go through
 * World(), which keeps the last result. Overlaps with a sphere compare the squared distance to the
 * closest point with the squared radius; box against box is a separating-axis test. Enabling a
 * collider puts it in the LiveSet that the queries of Physics walk, and disabling takes it out.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/LiveSet.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {
namespace {
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Get(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void Set(Vector3& v, int i, float value) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value; }

struct Box {
    Vector3 center;
    Vector3 axes[3];
    Vector3 half;
};

// Normalising gives unit axes, which the projections in ClosestOnBox count on; Abs keeps each half
// extent from being negative, so the clamp bounds stay in order.
Box MakeBox(const Vector3& center, const Vector3& half, const Quaternion& rotation) {
    Quaternion q = math::Normalize(rotation);
    return {center, {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()}, Abs(half)};
}

// Clamps the offset from the centre along each axis and adds the pieces up. With half extents of
// 1, an offset of (3, 0.5, 0) along the axes becomes (1, 0.5, 0); a point inside comes back
// unchanged but for rounding.
Vector3 ClosestOnBox(const Box& b, const Vector3& p) {
    Vector3 d = p - b.center;
    Vector3 out = b.center;
    for (int i = 0; i < 3; ++i) {
        float h = Get(b.half, i);
        out += b.axes[i] * math::Clamp(Vector3::Dot(d, b.axes[i]), -h, h);
    }
    return out;
}

// Separating-axis test of two turned boxes: the 3 + 3 face axes and the 9 edge-pair axes.
bool BoxesOverlap(const Box& a, const Box& b) {
    const Vector3 t = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        if (axis.SqrMagnitude() < 1e-12f) return false;  // parallel edges: covered by the face axes
        // How far each box reaches along the axis. The axis need not have unit length, since both
        // sides of the comparison scale with it.
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += Get(a.half, i) * std::fabs(Vector3::Dot(a.axes[i], axis));
            rb += Get(b.half, i) * std::fabs(Vector3::Dot(b.axes[i], axis));
        }
        // The slack keeps touching boxes from being parted by rounding: half extents of 1 with
        // centres 2 apart on x ask whether 2 > 2.000003, which is false.
        return std::fabs(Vector3::Dot(t, axis)) > ra + rb + 1e-6f * (axis.Magnitude() + ra + rb);
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(a.axes[i], b.axes[j]))) return false;
    return true;
}
}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

void Collider::OnEnable() { LiveSet<Collider>::Add(this); }
void Collider::OnDisable() { LiveSet<Collider>::Remove(this); }

bool Collider::OverlapsSphere(const Vector3& sphereCenter, float radius) const {
    return (ClosestPoint(sphereCenter) - sphereCenter).SqrMagnitude() <= radius * radius;
}

// Boxes.

Vector3 BoxCollider::WorldCenter() const { return transform().TransformPoint(center); }
Vector3 BoxCollider::WorldHalfExtents() const { return Abs(Vector3::Scale(size, transform().LossyScale())) * 0.5f; }
Quaternion BoxCollider::WorldRotation() const { return math::Normalize(transform().Rotation()); }

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    const Quaternion q = WorldRotation();
    const Quaternion inv = q.Inverse();
    // In the box's own axes it is centred on the origin and unturned. Turning keeps lengths, so t
    // remains a world distance.
    const Vector3 o = inv * (ray.origin - WorldCenter());
    const Vector3 d = inv * dir;
    const Vector3 h = WorldHalfExtents();
    float tNear = -math::kInfinity, tFar = math::kInfinity;
    int axis = -1;
    float normalSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float oi = Get(o, i), di = Get(d, i), hi = Get(h, i);
        // Parallel to this pair of faces: the ray is between them all along or not at all, and
        // dividing by di would give no usable t.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        // The latest entry is where the ray gets in, and its face gives the normal. Half extents
        // 1, origin (-3, 0, 0), direction +x: entry 2, exit 4, normal (-1, 0, 0).
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            normalSign = di > 0 ? -1.0f : 1.0f;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // Behind the ray, or the ray starts inside.
    if (axis < 0 || tFar < 0 || tNear < 0 || tNear > maxDistance) return false;
    Vector3 n{};
    Set(n, axis, normalSign);
    hit.collider = Ref<Collider>(const_cast<BoxCollider*>(this));
    hit.distance = tNear;
    hit.point = ray.origin + dir * tNear;
    hit.normal = q * n;
    return true;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& point) const {
    return ClosestOnBox(MakeBox(WorldCenter(), WorldHalfExtents(), WorldRotation()), point);
}

bool BoxCollider::OverlapsBox(const Vector3& boxCenter, const Vector3& halfExtents, const Quaternion& rotation) const {
    return BoxesOverlap(MakeBox(WorldCenter(), WorldHalfExtents(), WorldRotation()), MakeBox(boxCenter, halfExtents, rotation));
}

// Spheres.

const SphereCollider::WorldSphere& SphereCollider::World() const {
    const Transform& t = transform();
    // Reused only when the local shape has the same bits and neither this transform nor a parent
    // has a stamp later than the kept tick; 0 marks a sphere not yet worked out.
    if (world_.at != 0 && math::SameBits(world_.localCenter, center) && math::SameBits(world_.localRadius, radius) && t.ChainStamp() <= world_.at)
        return world_;
    world_.center = t.TransformPoint(center);
    const Vector3 s = Abs(t.LossyScale());
    // A radius of 0.5 under a scale of (1, -4, 2) becomes 2.
    world_.radius = std::fabs(radius) * std::max({s.x, s.y, s.z});
    world_.localCenter = center;
    world_.localRadius = radius;
    world_.at = Transform::Now();
    return world_;
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    const WorldSphere& w = World();
    const Vector3 c = w.center;
    const float r = w.radius;
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, dir);
    const float cc = oc.SqrMagnitude() - r * r;
    if (cc < 0) return false;  // starts inside
    if (b > 0) return false;   // outside and heading away
    // Solves t² + 2bt + cc = 0. Radius 1 at the origin, ray from (-3, 0, 0) along +x: b = -3, cc =
    // 8, disc = 1, t = 2.
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    hit.collider = Ref<Collider>(const_cast<SphereCollider*>(this));
    hit.distance = t;
    hit.point = ray.origin + dir * t;
    // With radius 0 the hit point is the centre and gives no direction, so the normal faces back
    // along the ray.
    hit.normal = r > 0 ? (hit.point - c).Normalized() : -dir;
    return true;
}

namespace {
Vector3 ClosestOnSphere(const Vector3& c, float r, const Vector3& point) {
    const Vector3 d = point - c;
    if (d.SqrMagnitude() <= r * r) return point;
    return c + d.Normalized() * r;
}
}  // namespace

Vector3 SphereCollider::ClosestPoint(const Vector3& point) const {
    const WorldSphere& w = World();
    return ClosestOnSphere(w.center, w.radius, point);
}

bool SphereCollider::OverlapsSphere(const Vector3& sphereCenter, float radius) const {
    const WorldSphere& w = World();
    return (ClosestOnSphere(w.center, w.radius, sphereCenter) - sphereCenter).SqrMagnitude() <= radius * radius;
}

bool SphereCollider::OverlapsBox(const Vector3& boxCenter, const Vector3& halfExtents, const Quaternion& rotation) const {
    const WorldSphere& w = World();
    const Vector3 c = w.center;
    const float r = w.radius;
    const Vector3 p = ClosestOnBox(MakeBox(boxCenter, halfExtents, rotation), c);
    return (p - c).SqrMagnitude() <= r * r;
}

}  // namespace gatehold::platform
