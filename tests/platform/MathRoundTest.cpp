/*
 * Checks how doubles become integers and how saturated arithmetic behaves at the edge of its type,
 * comparing each result with a literal bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Math.h"

namespace gatehold::platform {
namespace {

TEST(RoundToInt, RoundsHalfToEvenAndSaturatesOutsideTheRange) {
    struct Case {
        double value;
        int32_t rounded;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 2.5 and 3.5 are halfway and go to the even neighbours 2 and 4, while 2147483646.6 is still
    // in range and rounds up to the maximum itself. NaN has no nearest integer and gives 0.
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{2147483646.6, 2147483647},
                          Case{3e9, 2147483647}, Case{-3e9, -2147483647 - 1}, Case{inf, 2147483647},
                          Case{-inf, -2147483647 - 1}, Case{std::nan(""), 0}})
        EXPECT_EQ(math::RoundToInt(c.value), c.rounded) << c.value;
    EXPECT_EQ(math::RoundToInt(3e9f), 2147483647);
    EXPECT_EQ(math::RoundToInt64(1e30), INT64_MAX);
    EXPECT_EQ(math::RoundToInt64(std::nan("")), 0);
}

TEST(AddSaturated, StopsAtTheBoundsOfItsType) {
    EXPECT_EQ(math::AddSaturated(int32_t{2147483600}, int64_t{100}), 2147483647);
    EXPECT_EQ(math::AddSaturated(int32_t{-2147483600}, int64_t{-100}), -2147483647 - 1);
    // 5 + INT64_MAX would overflow even int64, so clamping a widened sum afterwards is not enough.
    EXPECT_EQ(math::AddSaturated(int32_t{5}, INT64_MAX), 2147483647);
    EXPECT_EQ(math::AddSaturated(int32_t{5}, int64_t{-7}), -2);
    EXPECT_EQ(math::AddSaturated(INT64_MAX - 1, int64_t{5}), INT64_MAX);
    EXPECT_EQ(math::MulSaturated(INT64_MAX / 2, int64_t{3}), INT64_MAX);
    EXPECT_EQ(math::MulSaturated(INT64_MAX / 2, int64_t{-3}), INT64_MIN);
}

}  // namespace
}  // namespace gatehold::platform
