/*
 * Checks a time span held as a signed 64-bit count of 100-nanosecond ticks. The tests follow a
 * span from its construction out of doubles, through rounding and range checks, to its totals, its
 * parts and its text. Expected values are mostly written in ticks, since a comparison in doubles
 * would hide errors of a few ticks.
 */
#include "platform/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace gatehold::platform {
namespace {

// A tenth of a second is 1,000,000 ticks, so 1e-7 s is one tick and 0.4e-7 s, less than half a
// tick, rounds to 0.
TEST(TimeSpanTest, FromDoublesRoundsToTheNearestTick) {
    struct Case {
        TimeSpan span;
        int64_t ticks;
    };
    // The last row is about 3.2e18 ticks, where neighbouring doubles lie 512 apart, so a single
    // multiplication in double could miss the exact count.
    const Case cases[] = {
        {TimeSpan::FromSeconds(0.1), 1'000'000},
        {TimeSpan::FromSeconds(-0.1), -1'000'000},
        {TimeSpan::FromSeconds(0.3), 3'000'000},
        {TimeSpan::FromSeconds(1e-7), 1},
        {TimeSpan::FromSeconds(0.4e-7), 0},
        {TimeSpan::FromMilliseconds(1.5), 15'000},
        {TimeSpan::FromMinutes(1.5), 90 * kTicksPerSecond},
        {TimeSpan::FromHours(-2.25), -135 * kTicksPerMinute},
        {TimeSpan::FromDays(0.5), 12 * kTicksPerHour},
        // Far from zero a double has no precision for the fraction of the ticks; whole units
        // must still come out exact.
        {TimeSpan::FromDays(3'652'058.0), 3'652'058 * kTicksPerDay},
        {TimeSpan::FromSeconds(315'537'897'599.5), 315'537'897'599 * kTicksPerSecond + 5'000'000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ticks, c.ticks);
}

// Values that do not fit throw instead of being clamped or wrapped; NaN counts as not fitting.
TEST(TimeSpanTest, FromDoublesRejectsWhatDoesNotFit) {
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromDays(1e7 * 365 * 100), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromMilliseconds(-1e300), std::out_of_range);
    // Just past the largest tick count: 922'337'203'685.4775807 s fits, one second more does not.
    EXPECT_NO_THROW(TimeSpan::FromSeconds(922'337'203'685.0));
    EXPECT_THROW(TimeSpan::FromSeconds(922'337'203'686.0), std::out_of_range);
}

// 86,400 + 7,200 + 180 + 4.5 makes 93,784.5 seconds. Totals express the whole span in one unit,
// while the parts are what is left after the larger units.
TEST(TimeSpanTest, TotalsAndParts) {
    const TimeSpan span = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
                          TimeSpan::FromSeconds(4.5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93'784.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 93'784.5 / 60);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 93'784.5 / 3600);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 93'784.5 / 86'400);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 93'784'500.0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    // Negating the span negates its parts; they are not floored to -2 days with positive hours.
    const TimeSpan back = -span;
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -2);
    EXPECT_EQ(back.Milliseconds(), -500);
}

// A fraction is written with seven digits, one tick being the last of them.
TEST(TimeSpanTest, ToStringShowsDaysAndFractionOnlyWhenPresent) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The smallest count has no positive counterpart in 64 bits, so the last row fails if
    // formatting simply negates the ticks.
    const Case cases[] = {
        {TimeSpan{}, "00:00:00"},
        {TimeSpan::FromSeconds(59), "00:00:59"},
        {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), "23:59:00"},
        {TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromSeconds(4.5), "1.02:00:04.5000000"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {-TimeSpan::FromSeconds(1), "-00:00:01"},
        {TimeSpan::FromTicks(std::numeric_limits<int64_t>::min()), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ToString(), c.text);
}

}  // namespace
}  // namespace gatehold::platform
