/*
 * Checks the geometry helpers against values worked out by hand: rays, look rotations, signed
 * angles, quaternion blends, damped motion and vector closeness. Floating-point results are
 * compared within a tolerance, while zero-length input must give a defined fallback, such as the
 * identity rotation or an angle of 0. Rotations are judged by the angle between them or by where
 * they send an axis.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Geometry.h"
#include "tests/support/ExpectVector.h"

namespace gatehold::platform {
namespace {

using test::ExpectNear;

TEST(GeometryTest, RaysKeepAUnitDirection) {
    Ray ray({1, 2, 3}, {0, 0, 5});
    ExpectNear(ray.direction, {0, 0, 1});
    // With the direction cut to length 1, distance 2 from (1, 2, 3) lands at z = 3 + 2 = 5; the
    // raw direction would give 13.
    ExpectNear(ray.GetPoint(2), {1, 2, 5});
    ExpectNear(Ray({0, 0, 0}, {0, 0, 0}).direction, {0, 0, 0});
}

TEST(GeometryTest, LookRotationTurnsForwardOntoTheGivenDirection) {
    // {-3, 0, 4} has length 5, so forward must land on (-0.6, 0, 0.8). The last two run along the
    // up axis, where up alone cannot settle the roll, yet a unit rotation is still expected.
    const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-3, 0, 4}, {1, 1, 1}, {0, -1, 0.01f}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(::testing::Message() << d.x << "," << d.y << "," << d.z);
        const Quaternion q = math::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized(), 1e-4f);
        // The up axis stays as upright as the direction allows: never upside down.
        EXPECT_GE(Vector3::Dot(q * Vector3::Up(), Vector3::Up()), -1e-4f);
        EXPECT_NEAR(math::Dot(q, q), 1, 1e-5);
    }
    EXPECT_LT(math::Angle(math::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0)), 1e-2f);
    EXPECT_LT(math::Angle(math::LookRotation({0, -1, 0}, {0, 0, 1}), Quaternion::Euler(90, 0, 0)), 1e-2f);
    EXPECT_EQ(math::LookRotation({0, 0, 0}), Quaternion::Identity());
}

TEST(GeometryTest, SignedAnglesTurnAboutTheAxis) {
    const Vector3 up = Vector3::Up();
    EXPECT_NEAR(math::SignedAngle(Vector3::Forward(), Vector3::Right(), up), 90, 1e-3);
    EXPECT_NEAR(math::SignedAngle(Vector3::Forward(), {-1, 0, 0}, up), -90, 1e-3);
    EXPECT_NEAR(math::SignedAngle(Vector3::Forward(), {1, 0, 1}, up), 45, 1e-3);
    // A half turn is reached equally from both sides, so only its size is checked.
    EXPECT_NEAR(std::fabs(math::SignedAngle(Vector3::Forward(), {0, 0, -1}, up)), 180, 1e-3);
    EXPECT_EQ(math::SignedAngle({0, 0, 0}, Vector3::Right(), up), 0);
    // The same turn as Euler angles count it.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right(), 1e-5f);
}

TEST(GeometryTest, NlerpGoesTheShortWayAndStaysUnit) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_LT(math::Angle(math::Nlerp(a, b, 0), a), 1e-3f);
    EXPECT_LT(math::Angle(math::Nlerp(a, b, 1), b), 1e-3f);
    EXPECT_LT(math::Angle(math::Nlerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 1e-2f);
    EXPECT_LT(math::Angle(math::Nlerp(a, b, 7), b), 1e-3f) << "t is clamped";
    // -b is the same rotation as b: the blend must not swing the long way round.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Blending the raw components of a and -b would give a turn of -135 degrees about y instead of
    // 45.
    EXPECT_LT(math::Angle(math::Nlerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)), 1e-2f);
    EXPECT_EQ(math::Normalize(Quaternion{0, 0, 0, 0}), Quaternion::Identity());
}

TEST(GeometryTest, SmoothDampClosesInWithoutOvershooting) {
    Vector3 velocity{};
    Vector3 p{0, 0, 0};
    const Vector3 target{10, 0, -5};
    float lastDistance = Vector3::Distance(p, target);
    for (int i = 0; i < 300; ++i) {
        // SmoothDamp keeps its speed in velocity between calls, so the same variable goes into
        // each step; 300 steps make five seconds.
        p = math::SmoothDamp(p, target, velocity, 0.3f, 1.0f / 60.0f);
        const float d = Vector3::Distance(p, target);
        EXPECT_LE(d, lastDistance + 1e-5f);
        // Still on the side it came from.
        EXPECT_GE(Vector3::Dot(p - target, Vector3{0, 0, 0} - target), -1e-4f) << i;
        lastDistance = d;
    }
    EXPECT_LT(lastDistance, 1e-2f);
    // A speed limit caps each step.
    Vector3 v{};
    // Speed 5 for 0.1 seconds allows 0.5 units at most, however far the target is.
    Vector3 q = math::SmoothDamp({0, 0, 0}, {100, 0, 0}, v, 0.1f, 0.1f, 5);
    EXPECT_LE(q.x, 0.5f + 1e-4f);
    float fv = 0;
    EXPECT_FLOAT_EQ(math::SmoothDamp(3.0f, 3.0f, fv, 0.2f, 0.1f), 3);
    EXPECT_FLOAT_EQ(math::SmoothDamp(1.0f, 3.0f, fv, 0.2f, 0), 1) << "no time, no move";
}

TEST(GeometryTest, VectorsCloserThanATenThousandthOfAThousandthAreTheSame) {
    EXPECT_TRUE(math::Approximately({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(math::Approximately({1, 2, 3}, {1, 2, 3.0001f}));
}

}  // namespace
}  // namespace gatehold::platform
