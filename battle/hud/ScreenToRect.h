#pragma once
// Screen points as points of one UI rectangle, for what maps many points a frame (health bars,
// damage numbers): the rectangle's mapping is an offset and a scale (the UI does not rotate), so
// it is worked out from two points once and again only when the screen's size changes.
#include "platform/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

class ScreenToRect {
public:
    // `rect` is the rectangle the points are wanted in; none maps nothing.
    void Bind(platform::RectTransform* rect);
    // False when the rectangle is gone or cannot be mapped.
    bool Map(const platform::Vector2& screen, platform::Vector2& local);
    // As Map, for a caller that has just read the screen's size (`width` x `height`): every bar
    // of a frame maps a point, so the common case stays in the caller.
    bool Map(const platform::Vector2& screen, int width, int height, platform::Vector2& local) {
        if (!rect_) return false;
        if (width != width_ || height != height_) Refresh(width, height);
        if (!valid_) return false;
        local = {origin_.x + screen.x * scale_.x, origin_.y + screen.y * scale_.y};
        return true;
    }

private:
    bool Refresh(int width, int height);
    platform::Ref<platform::RectTransform> rect_;
    int width_ = -1;
    int height_ = -1;
    bool valid_ = false;
    platform::Vector2 origin_{0, 0};
    platform::Vector2 scale_{1, 1};
};

}  // namespace gatehold
