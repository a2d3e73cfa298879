#include "presentation/widgets/UICountDownTime.h"

#include <algorithm>

#include "framework/util/Helper.h"
#include "platform/Math.h"

namespace gatehold {
namespace {

// Owners pass times read from data; a count beyond any real wait (an endless or corrupt one)
// shows as this many seconds instead of failing to format.
constexpr float kMaxSeconds = 9999.0f * 24 * 60 * 60;

}  // namespace

void UICountDownTime::StartWithDuration(float seconds) {
    // Written so that NaN starts at zero too.
    remainingSeconds_ = seconds > 0 ? std::min(seconds, kMaxSeconds) : 0;
    Show();
    if (TickInterval* ticker = tick_.Ticker(*this)) ticker->Restart();
}

void UICountDownTime::OnEnable() {
    tick_.Hook(*this, [this] { OnTick(); });
}

void UICountDownTime::OnDisable() { tick_.Unhook(); }

void UICountDownTime::OnDestroy() { tick_.Unhook(); }

void UICountDownTime::OnTick() {
    if (remainingSeconds_ > 0) {
        const float left = remainingSeconds_ - tick_.Ticker(*this)->TimeEslaped();
        remainingSeconds_ = left > 0 ? left : 0;
    }
    Show();
}

// Whole seconds, halves to even: 90.5 reads as 90.
void UICountDownTime::Show() {
    if (timeText) timeText->SetText(Helper::ToHourFormat(platform::math::Round(remainingSeconds_)));
}

}  // namespace gatehold
