/*
 * Converts between Euler angles in degrees and quaternions, and builds a quaternion from an angle
 * about an axis. Half angles go in because a quaternion holds the sine and cosine of half the
 * turn.
 */
#include "platform/Math.h"

namespace gatehold::platform {

Quaternion Quaternion::Euler(const Vector3& d) {
    float cx = std::cos(d.x * math::kDeg2Rad * 0.5f), sx = std::sin(d.x * math::kDeg2Rad * 0.5f);
    float cy = std::cos(d.y * math::kDeg2Rad * 0.5f), sy = std::sin(d.y * math::kDeg2Rad * 0.5f);
    float cz = std::cos(d.z * math::kDeg2Rad * 0.5f), sz = std::sin(d.z * math::kDeg2Rad * 0.5f);
    Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    float h = degrees * math::kDeg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinX = math::Clamp(sinX, -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // fmod keeps the sign, so -90 becomes 270. A tiny negative angle would land at almost 360 and
    // is reported as 0.
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        if (r >= 359.9999f) r = 0;
        return r;
    };
    return {wrap(ax * math::kRad2Deg), wrap(ay * math::kRad2Deg), wrap(az * math::kRad2Deg)};
}

}  // namespace gatehold::platform
