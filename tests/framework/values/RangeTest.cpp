/*
 * Checks a closed float interval: drawing random numbers from it, measuring its overlap with
 * another, mapping to and from a 0 to 1 fraction, and putting its ends in order. The random tests
 * draw with and without a generator passed in; the rest compare fixed inputs with results worked
 * out by hand.
 */
#include "framework/values/Range.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace gatehold {
namespace {

TEST(RangeTest, RandomIntOfAnEmptyWidthRangeRoundsHalfToEven) {
    struct Case {
        float min, max;
        int expected;
    };
    // With equal ends the draw has one possible value, so the rounding shows by itself: a half
    // goes to the even neighbour, 2.5 to 2 but 3.5 to 4, and -1.5 to -2.
    const std::vector<Case> cases{{3, 3, 3}, {2.5f, 2.5f, 2}, {3.5f, 3.5f, 4}, {-0.5f, -0.5f, 0}, {-1.5f, -1.5f, -2}};
    for (const auto& c : cases)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Range::By(c.min, c.max).RandomInt(), c.expected) << c.min;
}

TEST(RangeTest, RandomIntGivesTheEndValuesHalfAsOften) {
    // Rounding a uniform draw over [1, 5]: 1 and 5 own half-width intervals.
    struct Share {
        int value;
        double share;
    };
    const std::vector<Share> shares{{1, 0.125}, {2, 0.25}, {3, 0.25}, {4, 0.25}, {5, 0.125}};
    const Range range = Range::By(1, 5);
    constexpr int kDraws = 40000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[range.RandomInt()];
    // Must run before the lookups below, since counts[...] would add a missing key and hide that a
    // number was never drawn.
    EXPECT_EQ(counts.size(), shares.size()) << "only 1..5 may appear";
    for (const auto& s : shares) EXPECT_NEAR(counts[s.value] / double(kDraws), s.share, 0.01) << s.value;
}

TEST(RangeTest, RandomIncludesBothEndsAndUsesTheGivenStream) {
    const Range range = Range::By(-2, 3);
    platform::Random a(21), b(21);
    for (int i = 0; i < 1000; ++i) {
        const float v = range.Random(a);
        ASSERT_TRUE(range.InRange(v)) << v;
        ASSERT_EQ(v, range.Random(b));
    }
}

TEST(RangeTest, IntersectValue) {
    struct Case {
        Range a, b;
        float expected;
    };
    // The overlap is the smaller upper end less the larger lower end, and 0 when that is negative:
    // (0, 10) with (5, 20) gives 10 - 5 = 5, while ranges that only touch at 10 give 0.
    const std::vector<Case> cases{
        {{0, 10}, {5, 20}, 5},  {{0, 10}, {11, 20}, 0}, {{0, 10}, {2, 3}, 1},
        {{0, 10}, {10, 20}, 0}, {{5, 20}, {0, 10}, 5},  {{-4, -1}, {-2, 8}, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.a.IntersectValue(c.b), c.expected) << c.a.ToString() << " & " << c.b.ToString();
}

TEST(RangeTest, LerpAndInverLerpClamp) {
    const Range range = Range::By(10, 20);
    EXPECT_FLOAT_EQ(range.Lerp(0.25f), 12.5f);
    EXPECT_FLOAT_EQ(range.Lerp(-1), 10);
    EXPECT_FLOAT_EQ(range.Lerp(2), 20);
    EXPECT_FLOAT_EQ(range.InverLerp(15), 0.5f);
    EXPECT_FLOAT_EQ(range.InverLerp(5), 0);
    EXPECT_FLOAT_EQ(range.InverLerp(25), 1);
    // A zero-width range leaves nothing to divide by; the expected answer is 0.
    EXPECT_FLOAT_EQ(Range::By(4, 4).InverLerp(4), 0);
}

TEST(RangeTest, ValidateLengthInRangeAndText) {
    Range range = Range::By(5, -1.5f);
    range.Validate();
    EXPECT_EQ(range, Range::By(-1.5f, 5));
    EXPECT_FLOAT_EQ(range.Length(), 6.5f);
    EXPECT_TRUE(range.InRange(-1.5f));
    EXPECT_TRUE(range.InRange(5));
    EXPECT_FALSE(range.InRange(5.01f));
    EXPECT_EQ(range.ToString(), "(-1.5, 5");
}

TEST(RangeTest, VisitExposesBothEndsByName) {
    Range range;
    std::map<std::string, float> source{{"min", 1.5f}, {"max", 4}};
    auto reader = [&](const char* name, float& field) { field = source.at(name); };
    range.Visit(reader);
    EXPECT_EQ(range, Range::By(1.5f, 4));
}

}  // namespace
}  // namespace gatehold
