#include "services/cheats/FPSDisplay.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/engine/Time.h"

namespace gatehold {

std::string FPSDisplay::Format(float deltaTime) {
    // No rate for a frame of no time: the first frames of a run may have none.
    const double fps = deltaTime > 0 ? 1.0 / deltaTime : 0.0;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0, fps);
}

void FPSDisplay::Update() {
    if (!platform::Log::Enabled()) return;
    deltaTime += (platform::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (fpsText) fpsText->SetText(Format(deltaTime));
}

}  // namespace gatehold
