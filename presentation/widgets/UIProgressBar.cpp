#include "presentation/widgets/UIProgressBar.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/Math.h"
#include "platform/engine/Tween.h"

namespace gatehold {
namespace {

// A value that is not a number would poison the fill and the text alike.
float Sane(float p) {
    if (std::isnan(p)) return 0;
    if (std::isinf(p)) return p > 0 ? 1.0f : 0.0f;
    return p;
}

}  // namespace

std::string UIProgressBar::PercentText(float p) {
    const double whole = std::round(static_cast<double>(Sane(p)) * 100.0);
    // A value just below zero rounds to zero, which reads "0%", not "-0%".
    return fmt::format("{:.0f}%", whole == 0 ? 0.0 : whole);
}

void UIProgressBar::SetPercent(float p) {
    p = Sane(p);
    percent = platform::math::Clamp01(p);
    if (image) image->SetFillAmount(inverse && percent > 0 ? 1 - percent : percent);
    SetText(PercentText(p));
}

void UIProgressBar::SetPercent(float p, float animDuration, float delay, std::function<void()> callback) {
    const float from = percent;
    percent = platform::math::Clamp01(Sane(p));
    auto step = [ref = platform::Ref<UIProgressBar>(this)](float value) {
        if (ref) ref->ShowTweened(value);
    };
    auto tween = platform::Tweens::Value(from, percent, animDuration, step);
    tween->SetDelay(delay)->SetTarget(this);
    if (callback) tween->OnComplete(std::move(callback));
}

void UIProgressBar::SetText(const std::string& text) {
    if (progressText) progressText->SetText(text);
}

void UIProgressBar::ShowTweened(float value) {
    if (image) image->SetFillAmount(value);
    SetText(PercentText(value));
}

}  // namespace gatehold
