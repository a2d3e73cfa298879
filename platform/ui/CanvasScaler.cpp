#include "platform/ui/CanvasScaler.h"

#include <cmath>
#include <vector>

#include "platform/Application.h"

namespace gatehold::platform {

std::vector<CanvasScaler*>& CanvasScaler::Created() {
    // Never freed: scalers freed at exit, after the statics, still take themselves off it.
    static auto* const created = new std::vector<CanvasScaler*>;
    return *created;
}

void CanvasScaler::OnCreated() { Created().push_back(this); }

CanvasScaler::~CanvasScaler() { std::erase(Created(), this); }

float CanvasScaler::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const double w = Application::ScreenWidth() / static_cast<double>(referenceResolution.x);
    const double h = Application::ScreenHeight() / static_cast<double>(referenceResolution.y);
    if (w <= 0 || h <= 0) return 1;
    const double match = math::Clamp01(matchWidthOrHeight);
    // Blended in log space, so that doubling one side and halving the other cancel out.
    const double logScale = std::log2(w) * (1 - match) + std::log2(h) * match;
    return static_cast<float>(std::exp2(logScale));
}

}  // namespace gatehold::platform
