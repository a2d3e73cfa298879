#pragma once
// Rays and the vector and rotation helpers that cameras, physics queries and movers share.
#include <limits>

#include "platform/Math.h"

namespace gatehold::platform {

// A half-line from `origin` along `direction`, which is kept normalised (zero stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction;
    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace math {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The engine's vector equality: closer than 0.00001.
inline bool Approximately(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 1e-10f; }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Unit length; a zero quaternion becomes the identity.
Quaternion Normalize(const Quaternion& q);
float Dot(const Quaternion& a, const Quaternion& b);
// Normalised linear interpolation along the shorter way, t clamped to [0, 1].
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
// The rotation whose forward axis is `forward` and whose up axis leans towards `up`; the identity
// for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
// Angle between two rotations, in degrees.
float Angle(const Quaternion& a, const Quaternion& b);

// Unsigned angle between two vectors in degrees (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
// The angle from `from` to `to` in degrees, positive when Cross(from, to) points along `axis`
// (so a turn from forward to right about up is +90, as Euler angles count yaw).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Critically damped smoothing towards `target`; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = kInfinity);

}  // namespace math
}  // namespace gatehold::platform
