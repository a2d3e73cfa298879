/*
 * Compares two vectors axis by axis with non-fatal checks, so one failure still lets the other
 * axes report.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/Math.h"

namespace gatehold::test {

inline void ExpectNear(const platform::Vector3& actual, const platform::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace gatehold::test
