/*
 * Works out distances, headings, scaled rectangles and colours from platform value types, keeping
 * nothing between calls. The rectangle scaling overloads all end in the one that takes two factors
 * and a pivot. Colour text reaches ParseHex either directly after a '#' or through a table of
 * names that holds hex digits.
 */
#include "framework/util/VectorExt.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Crypto.h"

namespace gatehold {

using platform::Color;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Skips the square root, so compare it with a squared range: an offset of (3, 4) gives 25.
float Vector2Ext::SqrDistance(const Vector2& from, const Vector2& to) { return (from - to).SqrMagnitude(); }

float Vector2Ext::Distance(const Vector2& from, const Vector2& to) { return (from - to).Magnitude(); }

float Vector2Ext::AngleY(const Vector2& from, const Vector2& to) {
    const Vector2 d = (to - from).Normalized();
    // x goes first, the reverse of the usual atan2 order, which moves zero to +y and turns towards
    // +x. The result runs from -180 to 180: an offset along -x gives -90.
    return std::atan2(d.x, d.y) * platform::math::kRad2Deg;
}

Vector3 Vector2Ext::ToVector3(const Vector2& from, float z) { return {from.x, from.y, z}; }

float Vector3Ext::SqrDistance(const Vector3& from, const Vector3& to) { return (from - to).SqrMagnitude(); }

float Vector3Ext::Distance(const Vector3& from, const Vector3& to) { return (from - to).Magnitude(); }

float Vector3Ext::AngleY(const Vector3& from, const Vector3& to) {
    const Vector3 d = (to - from).Normalized();
    // Normalising shrinks x and z by the same factor, so a difference in height does not alter the
    // heading.
    return std::atan2(d.x, d.z) * platform::math::kRad2Deg;
}

Vector3 Vector4Ext::ToXYZ(const Vector4& v) { return {v.x, v.y, v.z}; }

// The top is the smallest y, so these rectangles have y growing downwards.
Vector2 RectExt::TopLeft(const Rect& rect) { return {rect.xMin(), rect.yMin()}; }

Vector2 RectExt::Center(const Rect& rect) { return {rect.xMin() + rect.width / 2, rect.yMin() + rect.height / 2}; }

Rect RectExt::ScaleSizeBy(const Rect& rect, float scale) { return ScaleSizeBy(rect, scale, Center(rect)); }

Rect RectExt::ScaleSizeBy(const Rect& rect, float scale, const Vector2& pivotPoint) {
    return ScaleSizeBy(rect, Vector2{scale, scale}, pivotPoint);
}

Rect RectExt::ScaleSizeBy(const Rect& rect, const Vector2& scale) { return ScaleSizeBy(rect, scale, Center(rect)); }

Rect RectExt::ScaleSizeBy(const Rect& rect, const Vector2& scale, const Vector2& pivotPoint) {
    // Each edge is scaled as an offset from the pivot. Edges 10 and 30 with factor 2 become 0 and
    // 40 around pivot 20, but 10 and 50 around pivot 10. A negative factor swaps the edges and
    // makes the size negative.
    const float xMin = pivotPoint.x + (rect.xMin() - pivotPoint.x) * scale.x;
    const float xMax = pivotPoint.x + (rect.xMax() - pivotPoint.x) * scale.x;
    const float yMin = pivotPoint.y + (rect.yMin() - pivotPoint.y) * scale.y;
    const float yMax = pivotPoint.y + (rect.yMax() - pivotPoint.y) * scale.y;
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

namespace {

float Channel(int byte) { return static_cast<float>(byte) / 255.0f; }

std::optional<Color> ParseHex(std::string_view digits) {
    // Takes the digits without '#'. The length test also keeps the loop within the eight nibbles.
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::array<int, 8> nibbles{};
    for (size_t i = 0; i < digits.size(); ++i) {
        nibbles[i] = platform::crypto::HexDigitValue(digits[i]);
        if (nibbles[i] < 0) return std::nullopt;
    }
    switch (digits.size()) {
        case 3:  // each digit doubled: #F80 is #FF8800
            // Times 17 is the doubling: 8 * 17 = 136 = 0x88, and 15 * 17 = 255.
            return Color{Channel(nibbles[0] * 17), Channel(nibbles[1] * 17), Channel(nibbles[2] * 17), 1};
        default: {
            // `i` counts channels, not digits: in "FF8000" byteAt(1) joins nibbles 2 and 3 into
            // 128. byteAt(3) is read only when eight digits were given; otherwise alpha is 1.
            auto byteAt = [&](size_t i) { return nibbles[2 * i] * 16 + nibbles[2 * i + 1]; };
            const float a = digits.size() == 8 ? Channel(byteAt(3)) : 1.0f;
            return Color{Channel(byteAt(0)), Channel(byteAt(1)), Channel(byteAt(2)), a};
        }
    }
}

struct NamedColor {
    std::string_view name;
    const char* hex;
};

// Names must be lower case, because Parse lowers its input before comparing, and the hex must have
// a length that ParseHex accepts.
constexpr std::array<NamedColor, 11> kNamedColors = {{
    {"red", "FF0000"},
    {"green", "008000"},
    {"blue", "0000FF"},
    {"white", "FFFFFF"},
    {"black", "000000"},
    {"yellow", "FFFF00"},
    {"cyan", "00FFFF"},
    {"magenta", "FF00FF"},
    {"grey", "808080"},
    {"gray", "808080"},
    {"clear", "00000000"},
}};

}  // namespace

std::optional<Color> ColorExt::Parse(std::string_view htmlColor) {
    // Text with a '#' is settled here and does not fall back to the names. Nothing is trimmed, so
    // " red" matches no entry.
    if (!htmlColor.empty() && htmlColor.front() == '#') return ParseHex(htmlColor.substr(1));
    std::string lower(htmlColor);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& named : kNamedColors)
        if (named.name == lower) return ParseHex(named.hex);
    return std::nullopt;
}

}  // namespace gatehold
