/*
 * Works out the offset and scale that turn screen points into points of the bound rectangle. Bind
 * discards the old mapping, and Map calls Refresh when the screen size differs from the stored
 * one.
 */
#include "battle/hud/ScreenToRect.h"

#include "platform/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UICamera.h"

namespace gatehold {

void ScreenToRect::Bind(platform::RectTransform* rect) {
    rect_ = platform::Ref<platform::RectTransform>(rect);
    width_ = height_ = -1;
    valid_ = false;
}

bool ScreenToRect::Refresh(int width, int height) {
    // Stored before anything can fail, so a failed mapping is not tried again at the same size
    // until Bind.
    width_ = width;
    height_ = height;
    valid_ = false;
    const platform::RectTransform* rect = rect_.Get();
    const platform::Canvas* canvas = rect ? platform::Canvas::Of(rect->gameObject()) : nullptr;
    if (!canvas) return false;
    const platform::UICamera& camera = canvas->Camera();
    platform::Vector2 a, b;
    const float w = static_cast<float>(width_ > 0 ? width_ : 1), h = static_cast<float>(height_ > 0 ? height_ : 1);
    if (!camera.ScreenPointToLocalPointInRectangle(*rect, {0, 0}, a) || !camera.ScreenPointToLocalPointInRectangle(*rect, {w, h}, b))
        return false;
    origin_ = a;
    // For w = 1000, a.x = -500 and b.x = 500 the scale is 1, and screen x 600 maps to 100.
    scale_ = {(b.x - a.x) / w, (b.y - a.y) / h};
    valid_ = true;
    return true;
}

bool ScreenToRect::Map(const platform::Vector2& screen, platform::Vector2& local) {
    return Map(screen, platform::Application::ScreenWidth(), platform::Application::ScreenHeight(), local);
}

}  // namespace gatehold
