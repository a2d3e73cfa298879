/*
 * Checks the small geometry and colour helpers with values that can be worked out by hand:
 * distances and headings between points, vector conversions, rectangle corners and scaling, and
 * colours parsed from text. The helpers are called directly on plain values, with no engine or
 * shared state.
 */
#include "framework/util/VectorExt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gatehold {
namespace {

using platform::Color;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Compares field by field, so a failure names the edge or size that is off and small rounding
// differences pass.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(VectorExtTest, Distances) {
    // The differences are 3, 4 and 0, so the square is 9 + 16 = 25 and the distance 5.
    EXPECT_FLOAT_EQ(Vector3Ext::SqrDistance({1, 2, 3}, {4, 6, 3}), 25);
    EXPECT_FLOAT_EQ(Vector3Ext::Distance({1, 2, 3}, {4, 6, 3}), 5);
    EXPECT_FLOAT_EQ(Vector2Ext::SqrDistance({-1, 0}, {2, 4}), 25);
    EXPECT_FLOAT_EQ(Vector2Ext::Distance({-1, 0}, {2, 4}), 5);
}

TEST(VectorExtTest, AngleYIsTheHeadingFromPlusZTowardsPlusX) {
    struct Case {
        Vector3 to;
        float degrees;
    };
    // The angle is signed, so minus X gives -90 rather than 270. Height does not count: {2, 9, 2}
    // still gives 45.
    const std::vector<Case> cases{
        {{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{0, 0, 1}, 0}, {{-1, 0, 0}, -90}, {{2, 9, 2}, 45}};
    for (const auto& c : cases)
        EXPECT_NEAR(Vector3Ext::AngleY(Vector3::Zero(), c.to), c.degrees, 1e-4f) << c.to.x << "," << c.to.y << "," << c.to.z;
    // The heading depends on the difference of the points, here (1, 0, 0), not on where they lie.
    EXPECT_NEAR(Vector3Ext::AngleY({5, 0, 5}, {6, 0, 5}), 90, 1e-4f);

    // In two dimensions y takes the place of z as the zero heading.
    EXPECT_NEAR(Vector2Ext::AngleY({0, 0}, {0, 1}), 0, 1e-4f);
    EXPECT_NEAR(Vector2Ext::AngleY({0, 0}, {1, 0}), 90, 1e-4f);
}

TEST(VectorExtTest, Conversions) {
    EXPECT_EQ(Vector2Ext::ToVector3({1, 2}, 3), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4Ext::ToXYZ({1, 2, 3, 4}), Vector3(1, 2, 3));
}

TEST(RectExtTest, CornersAndCentre) {
    const Rect rect{2, 4, 10, 20};
    // The top left is the rectangle's own x and y, so y grows downwards here. The centre is 2 + 10
    // / 2 and 4 + 20 / 2.
    EXPECT_EQ(RectExt::TopLeft(rect), Vector2(2, 4));
    EXPECT_EQ(RectExt::Center(rect), Vector2(7, 14));
}

TEST(RectExtTest, ScaleSizeByMovesEdgesRelativeToThePivot) {
    const Rect rect{0, 0, 10, 20};
    // With no pivot given, scaling is about the centre (5, 10), so the left edge moves to 5 + (0 -
    // 5) * 2 = -5 and the top to 10 + (0 - 10) * 2 = -10.
    ExpectRect(RectExt::ScaleSizeBy(rect, 2), {-5, -10, 20, 40});
    ExpectRect(RectExt::ScaleSizeBy(rect, 0.5f), {2.5f, 5, 5, 10});
    ExpectRect(RectExt::ScaleSizeBy(rect, 2, Vector2{0, 0}), {0, 0, 20, 40});
    // The pivot is a point in the rectangle's own coordinates, not a fraction of its size: 10 + (0
    // - 10) * 3 = -20 and 20 + (0 - 20) * 3 = -40.
    ExpectRect(RectExt::ScaleSizeBy(rect, 3, Vector2{10, 20}), {-20, -40, 30, 60});
    ExpectRect(RectExt::ScaleSizeBy(rect, Vector2{2, 1}), {-5, 0, 20, 20});
    // Each axis has its own factor: x is unchanged, while the top moves to 20 + (0 - 20) * 0.5 =
    // 10.
    ExpectRect(RectExt::ScaleSizeBy(rect, Vector2{1, 0.5f}, Vector2{0, 20}), {0, 10, 10, 10});
}

TEST(ColorExtTest, Parse) {
    struct Case {
        std::string text;
        std::optional<Color> expected;
    };
    // Hex 80 is 128, so half is slightly more than 0.5. The names green, grey and gray use the
    // same value.
    const float half = 128 / 255.0f;
    // Hex text has three, six or eight digits after the sign. A short form doubles each digit, so
    // "#f80" reads as ff, 88, 00, and without an alpha pair the colour is opaque. Names match in
    // any case, but a leading space is not skipped.
    const std::vector<Case> cases{
        {"#FF0000", Color{1, 0, 0, 1}},
        {"#00ff0080", Color{0, 1, 0, half}},
        {"#f80", Color{1, 0x88 / 255.0f, 0, 1}},
        {"#12345678", Color{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
        {"red", Color{1, 0, 0, 1}},
        {"Green", Color{0, half, 0, 1}},
        {"BLUE", Color{0, 0, 1, 1}},
        {"white", Color{1, 1, 1, 1}},
        {"black", Color{0, 0, 0, 1}},
        {"yellow", Color{1, 1, 0, 1}},
        {"cyan", Color{0, 1, 1, 1}},
        {"magenta", Color{1, 0, 1, 1}},
        {"grey", Color{half, half, half, 1}},
        {"gray", Color{half, half, half, 1}},
        {"clear", Color{0, 0, 0, 0}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"#1234", std::nullopt},
        {"#1234567", std::nullopt},
        {"#123456789", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {"purple", std::nullopt},
        {" red", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = ColorExt::Parse(c.text);
        // Stops on a mismatch, so that past the next line both the parsed and the expected colour
        // hold a value and can be read.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (!parsed) continue;
        EXPECT_FLOAT_EQ(parsed->r, c.expected->r) << c.text;
        EXPECT_FLOAT_EQ(parsed->g, c.expected->g) << c.text;
        EXPECT_FLOAT_EQ(parsed->b, c.expected->b) << c.text;
        EXPECT_FLOAT_EQ(parsed->a, c.expected->a) << c.text;
    }
}

}  // namespace
}  // namespace gatehold
