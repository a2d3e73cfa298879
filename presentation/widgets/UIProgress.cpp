#include "presentation/widgets/UIProgress.h"

#include <string>

namespace gatehold {

float UIProgress::Ratio(int32_t progress, int32_t require) {
    // A division by zero would show as "NaN%" or an endless percentage.
    if (require == 0) return progress > 0 ? 1.0f : 0.0f;
    return static_cast<float>(progress) / static_cast<float>(require);
}

void UIProgress::SetProgress(int32_t progress, int32_t require, float duration) {
    if (progressText) progressText->SetText(std::to_string(progress) + " / " + std::to_string(require));
    if (progressBar) progressBar->SetPercent(Ratio(progress, require), duration);
}

}  // namespace gatehold
