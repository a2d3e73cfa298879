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

private:
    bool Refresh();
    platform::Ref<platform::RectTransform> rect_;
    int width_ = -1;
    int height_ = -1;
    bool valid_ = false;
    platform::Vector2 origin_{0, 0};
    platform::Vector2 scale_{1, 1};
};

}  // namespace gatehold
