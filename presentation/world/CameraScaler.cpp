/*
 * Sets the main camera's view size once at start, and leaves it alone when there is no main camera
 * or screen size.
 */
#include "presentation/world/CameraScaler.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/rendering/Camera.h"

namespace gatehold {

// 1080 x 1920 gives 7.8; 1080 x 2160 has a ratio of 2 and gives 8.775, cut to 8.5. Squatter
// screens stay at 7.8.
float CameraScaler::SizeFor(int width, int height) {
    const float size = static_cast<float>(height) / static_cast<float>(width) * kBaseSize / kBaseAspect;
    return platform::math::Clamp(size, kBaseSize, kMaxSize);
}

void CameraScaler::Start() {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return;
    const int width = platform::Application::ScreenWidth(), height = platform::Application::ScreenHeight();
    if (width <= 0 || height <= 0) {
        platform::Log::Warning("CameraScaler: the screen has no size, the camera keeps its size");
        return;
    }
    camera->orthographicSize = SizeFor(width, height);
}

}  // namespace gatehold
