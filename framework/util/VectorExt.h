#pragma once
// Pure helpers over the engine's vectors, rectangles and colours.
#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace gatehold {

struct Vector2Ext {
    Vector2Ext() = delete;
    static float SqrDistance(const platform::Vector2& from, const platform::Vector2& to);
    static float Distance(const platform::Vector2& from, const platform::Vector2& to);
    // Heading of to - from in degrees, measured from +y towards +x (0 along +y, 90 along +x), the
    // 2D counterpart of Vector3Ext::AngleY with y standing in for z.
    static float AngleY(const platform::Vector2& from, const platform::Vector2& to);
    static platform::Vector3 ToVector3(const platform::Vector2& from, float z = 0);
};

struct Vector3Ext {
    Vector3Ext() = delete;
    static float SqrDistance(const platform::Vector3& from, const platform::Vector3& to);
    static float Distance(const platform::Vector3& from, const platform::Vector3& to);
    // Heading of to - from in the horizontal plane, in degrees: 0 along +z, 90 along +x.
    static float AngleY(const platform::Vector3& from, const platform::Vector3& to);
};

struct Vector4Ext {
    Vector4Ext() = delete;
    static platform::Vector3 ToXYZ(const platform::Vector4& v);
};

struct RectExt {
    RectExt() = delete;
    static platform::Vector2 TopLeft(const platform::Rect& rect);
    static platform::Vector2 Center(const platform::Rect& rect);
    // Moves every edge away from (scale > 1) or towards (scale < 1) the pivot by the factor
    // `scale`; the pivot defaults to the centre. The 2D forms scale x and y separately.
    static platform::Rect ScaleSizeBy(const platform::Rect& rect, float scale);
    static platform::Rect ScaleSizeBy(const platform::Rect& rect, float scale, const platform::Vector2& pivotPoint);
    static platform::Rect ScaleSizeBy(const platform::Rect& rect, const platform::Vector2& scale);
    static platform::Rect ScaleSizeBy(const platform::Rect& rect, const platform::Vector2& scale,
                                      const platform::Vector2& pivotPoint);
};

struct ColorExt {
    ColorExt() = delete;
    // "#RGB", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or a basic colour name (red,
    // green, blue, white, black, yellow, cyan, magenta, grey/gray, clear; any case) with the HTML
    // values (green is #008000, grey #808080). Anything else gives nothing.
    static std::optional<platform::Color> Parse(std::string_view htmlColor);
};

}  // namespace gatehold
