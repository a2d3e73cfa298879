/*
 * Checks time formatting, a seeded number generator, SHA-256 text and 2D rotation against known
 * results. The generator keeps four state words and a seeded flag in static members of Helper, so
 * its tests share state and must set or reset it before they rely on it. Once the flag is up,
 * calls step the stored words and draw nothing more from the stream passed in.
 */
#include "framework/util/Helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/Engine.h"

namespace gatehold {
namespace {

using platform::Vector2;
using platform::Vector3;

TEST(HelperTest, ToHourFormat) {
    struct Case {
        double seconds;
        std::string expected;
    };
    // Hours appear from 3600 seconds on and days from 86400, with no upper limit of two digits for
    // days. 93784 is 86400 + 2 * 3600 + 3 * 60 + 4, hence 01d 02:03:04. A negative time shows as
    // zero.
    const std::vector<Case> cases{
        {0, "00:00"},
        {59.9, "00:59"},  // cut, not rounded
        {3599, "59:59"},
        {3599.99, "59:59"},
        {3600, "01:00:00"},
        {86399.9, "23:59:59"},
        {86400, "01d 00:00:00"},
        {86400 + 3600 + 60 + 1, "01d 01:01:01"},
        {93784, "01d 02:03:04"},
        {100 * 86400.0 + 5, "100d 00:00:05"},
        {-5, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Helper::ToHourFormat(c.seconds), c.expected) << c.seconds;
    EXPECT_THROW(Helper::ToHourFormat(std::nan("")), std::invalid_argument);
    EXPECT_THROW(Helper::ToHourFormat(1e300), std::out_of_range);
}

TEST(HelperTest, GetARandomNumberFollowsTheSignedXorShift) {
    // Reference values from an independent model of the generator.
    Helper::hasSetRandSeed = true;
    // With the flag already up, the next call steps these words instead of seeding over them. The
    // first result can be followed by hand: 1 ^ (1 << 11) is 2049, 2049 >> 8 is 8, and 4 ^ 2049 ^
    // 8 is 2061.
    Helper::Randx = 1, Helper::Randy = 2, Helper::Randz = 3, Helper::Randw = 4;
    std::vector<int32_t> small;
    for (int i = 0; i < 4; ++i) small.push_back(Helper::GetARandomNumber());
    EXPECT_THAT(small, ::testing::ElementsAre(2061, 6175, 4, 8224));

    // Negative words check that the right shifts keep the sign.
    Helper::Randx = -123456789, Helper::Randy = 362436069, Helper::Randz = -521288629, Helper::Randw = -88675123;
    std::vector<int32_t> mixed;
    for (int i = 0; i < 4; ++i) mixed.push_back(Helper::GetARandomNumber());
    EXPECT_THAT(mixed, ::testing::ElementsAre(597903898, 458295030, 1779455563, 663555904));
    // The newest number stays in Randw and the one before it moves to Randz, ready for the next
    // step.
    EXPECT_EQ(Helper::Randw, 663555904);
    EXPECT_EQ(Helper::Randz, 1779455563);
}

TEST(HelperTest, GetARandomNumberSeedsOnceFromTheStream) {
    platform::Random a(77), b(77);
    std::vector<int32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Helper::GetARandomNumber(a));
    EXPECT_TRUE(Helper::hasSetRandSeed);

    // Only the first call drew: four draws, nothing afterwards.
    platform::Random drawn(77);
    for (int i = 0; i < 4; ++i) drawn.Range(0, 10);
    // Comparing the next raw values shows whether both streams stand at the same place. This needs
    // Range to use up the same amount of the stream whatever its bounds are.
    EXPECT_EQ(a.NextUInt64(), drawn.NextUInt64());

    // Without this reset the flag would stay up, b would never be drawn from, and the sequence
    // would run on instead of starting over.
    Helper::Reset();
    std::vector<int32_t> again;
    for (int i = 0; i < 5; ++i) again.push_back(Helper::GetARandomNumber(b));
    EXPECT_EQ(first, again);
}

TEST(HelperTest, ProcessResetClearsTheGeneratorState) {
    Helper::GetARandomNumber();
    ASSERT_TRUE(Helper::hasSetRandSeed);
    platform::Engine::Reset();
    EXPECT_FALSE(Helper::hasSetRandSeed);
    EXPECT_EQ(Helper::Randw, 0);
}

TEST(HelperTest, GetARandomNumberSeedDrawsStayBelowTheirBounds) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        Helper::Reset();
        platform::Random rng(seed);
        // The first seed draw is mixed into Randw by this step, which is why just three bounds can
        // be checked below.
        Helper::GetARandomNumber(rng);
        // After one step x, y, z hold the second, third and fourth seed draws.
        ASSERT_LT(Helper::Randx, 213214454);
        ASSERT_LT(Helper::Randy, 131313212);
        ASSERT_LT(Helper::Randz, 65014874);
    }
}

TEST(HelperTest, GenerateSHA256) {
    std::vector<std::string> lines;
    const int sink = platform::Log::AddSink([&](platform::LogLevel level, const std::string& line) {
        if (level == platform::LogLevel::Info) lines.push_back(line);
    });
    EXPECT_EQ(Helper::GenerateSHA256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(Helper::GenerateSHA256(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    EXPECT_EQ(Helper::GenerateSHA256("é"), "4A99557E4033C3539DE2EB65472017CAD5F9557F7A0625A09F1C3F6E2BA69C4C");
    // The sink holds a reference to the local lines, so it has to go before the test returns.
    platform::Log::RemoveSink(sink);
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("Generating SHA256 hash")));
}

TEST(HelperTest, Rotate2DTurnsUpTowardsStartMinusEnd) {
    const std::vector<std::pair<Vector2, Vector2>> cases{
        {{0, 0}, {0, -1}}, {{0, 0}, {1, 0}}, {{3, 3}, {1, 1}}, {{0, 0}, {0, 5}}, {{-2, 1}, {4, -7}}};
    for (const auto& [start, end] : cases) {
        const Vector2 d = (start - end).Normalized();
        const Vector3 up = Helper::Rotate2D(start, end) * Vector3::Up();
        EXPECT_NEAR(up.x, d.x, 1e-5f);
        EXPECT_NEAR(up.y, d.y, 1e-5f);
        EXPECT_NEAR(up.z, 0, 1e-5f);
    }
    // Start minus end is (-1, 0). Turning up, (0, 1), onto it is a quarter turn counter-clockwise,
    // so z is +90 and not -90.
    const auto q = Helper::Rotate2D(Vector2{0, 0}, Vector2{1, 0});
    EXPECT_NEAR(q.EulerAngles().z, 90, 1e-3f);
}

}  // namespace
}  // namespace gatehold
