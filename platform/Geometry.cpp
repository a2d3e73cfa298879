/*
 * Rotation and angle helpers, and two smoothers that follow a moving target; nothing here keeps
 * state of its own. Blended and built rotations leave through Normalize, which turns degenerate
 * input into the identity. SmoothDamp advances by one time step per call, and the caller carries
 * the velocity from one call to the next. Both overloads share DampFactor and differ in how they
 * limit the distance and detect an overshoot.
 */
#include "platform/Geometry.h"

#include <algorithm>

namespace gatehold::platform::math {

float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    // The negated comparison also catches a NaN length, which `m <= 1e-12f` would let through.
    if (!(m > 1e-12f)) return Quaternion::Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation: blend towards the one on a's side.
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    // With the sign applied the two lie at most 90 degrees apart as 4D vectors, so for unit inputs
    // the blend is at least 0.707 long and can be normalised.
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return Normalize(r);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = forward.Normalized();
    if (z.SqrMagnitude() == 0) return Quaternion::Identity();
    Vector3 x = Vector3::Cross(up, z).Normalized();
    if (x.SqrMagnitude() == 0) {
        // Looking straight along `up`: any right axis perpendicular to forward will do.
        x = Vector3::Cross(std::fabs(z.y) < 0.99f ? Vector3::Up() : Vector3::Right(), z).Normalized();
    }
    Vector3 y = Vector3::Cross(z, x);
    // Rotation matrix with columns x, y, z.
    float m00 = x.x, m01 = y.x, m02 = z.x;
    float m10 = x.y, m11 = y.y, m12 = z.y;
    float m20 = x.z, m21 = y.z, m22 = z.z;
    // Each branch divides by four times one quaternion component, chosen to be well away from
    // zero. Facing (0, 0, -1) with up (0, 1, 0) gives the diagonal -1, 1, -1: m11 wins, s is 4 and
    // q is (0, 1, 0, 0).
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Rotations closer than
    // about 0.16 degrees read as 0, since acos magnifies rounding near 1.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

float Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0;
    float d = Clamp(Vector3::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(d) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    return Vector3::Dot(axis, Vector3::Cross(from, to)) < 0 ? -angle : angle;
}

namespace {
// The damping factor of one step (a cheap, accurate stand-in for exp(-omega * dt)).
float DampFactor(float omega, float deltaTime) {
    // For x = 1 this gives 1 / 2.715 = 0.368, as exp(-1) does.
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = DampFactor(omega, deltaTime);
    float change = current - target;
    const float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Chases a nearer target when the real one is too far: from 0 to 10 with maxSpeed 5 and
    // smoothTime 0.5, the step aims at 2.5.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never overshoot the target.
    if ((originalTarget - current > 0) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = DampFactor(omega, deltaTime);
    Vector3 change = current - targetIn;
    const Vector3 originalTarget = targetIn;
    float maxChange = maxSpeed * smoothTime;
    float sqrLength = change.SqrMagnitude();
    // Shortens the whole vector rather than each axis, so the direction of travel is kept.
    if (sqrLength > maxChange * maxChange) change = change / std::sqrt(sqrLength) * maxChange;
    Vector3 target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 output = target + (change + temp) * e;
    // A positive dot product means the output lies beyond the target, seen from the start; it then
    // stops there with zero velocity.
    if (Vector3::Dot(originalTarget - current, output - originalTarget) > 0) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

}  // namespace gatehold::platform::math
