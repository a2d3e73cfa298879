/*
 * Works out a render scale from the screen width once, at Start, and applies it to the
 * application.
 */
#include "framework/boot/RenderScaler.h"

#include <algorithm>

#include "platform/Application.h"

namespace gatehold {

float RenderScaler::CalculateRenderScale() {
    using platform::Application;
    if (Application::IsEditor()) return 1;
    int width = Application::ScreenWidth();
    if (width <= 0) return 1;
    // The result runs from 0.48 to 0.8: width 750 or less gives 0.8, 1000 gives 0.75 and so 0.6,
    // and 1500 gives 0.5, raised to 0.6 and so 0.48.
    float t = std::clamp(designSize.width / static_cast<float>(width), 0.6f, 1.0f);
    return 0.8f * t;
}

void RenderScaler::Start() { platform::Application::SetRenderScale(CalculateRenderScale()); }

}  // namespace gatehold
