/*
 * Shows a timer's remaining time and lets the player start it. SetTimer binds the timer, Hook
 * listens to its start and to the button while the widget is enabled, and each tick checks the
 * timer's end and redraws through Refresh. The methods reach the timer through GetTimer, which
 * returns none once the store that owns it is gone, so the raw pointer is not followed after that.
 */
#include "presentation/widgets/UITimer.h"

#include <algorithm>

#include "framework/util/Helper.h"
#include "framework/time/TimerConfig.h"
#include "framework/time/UserTimer.h"
#include "platform/TimeSpan.h"
#include "platform/WallClock.h"
#include "platform/engine/GameObject.h"

namespace gatehold {
namespace {

int64_t Now() { return platform::WallClock::Current()->LocalNow().Ticks(); }

bool InBlock(const UserTimer& block, const Timer* timer) {
    for (const auto& held : block.Timers())
        if (held.get() == timer) return true;
    return false;
}

}  // namespace

float UITimer::RemainingSeconds(const Timer& timer) {
    // The tick division is whole, so with 0.4 seconds to go this gives 0 while IsFinished, which
    // compares ticks, is still false.
    return static_cast<float>((timer.EndTime() - Now()) / platform::kTicksPerSecond);
}

bool UITimer::IsFinished(const Timer& timer) { return Now() >= timer.EndTime(); }

Timer* UITimer::GetTimer() const {
    if (timerInStore_ && !timerStore_) return nullptr;
    return timer_;
}

void UITimer::OnCreated() {
    if (timerId == kNoTimer) return;
    UserTimer* block = UserTimer::Ins();
    SetTimer(block ? block->FindOrCreate(timerId) : nullptr);
}

void UITimer::SetTimer(Timer* timer) {
    // Must run before timer_ and the store are replaced: Unhook removes the start listener only
    // while GetTimer still returns the hooked timer.
    Unhook();
    timer_ = timer;
    timerStore_.Reset();
    timerInStore_ = false;
    if (!timer) return;
    if (LocalData::Exists()) {
        LocalData* store = LocalData::Ins();
        const BaseUserData* found = store ? store->Find(UserTimer::kTypeName) : nullptr;
        // Matched by address in the player's block. Any other timer is kept as a bare pointer, so
        // its owner must keep it alive while it is bound.
        if (found && InBlock(*static_cast<const UserTimer*>(found), timer)) {
            timerStore_ = platform::Ref<LocalData>(store);
            timerInStore_ = true;
        }
    }
    // A widget that is not enabled yet is hooked later by OnEnable.
    if (IsActiveAndEnabled()) Hook();
}

void UITimer::OnEnable() {
    Hook();
    tick_.Hook(*this, [this] { OnTick(); });
}

void UITimer::OnDisable() {
    Unhook();
    tick_.Unhook();
}

void UITimer::OnDestroy() {
    Unhook();
    tick_.Unhook();
}

void UITimer::Hook() {
    Unhook();
    if (startButton) startClick_.Hook(*startButton, [this] { OnStartClicked(); });
    if (Timer* timer = GetTimer()) {
        hookedTimer_ = timer;
        startHook_ = timer->OnStart.Add([this] { OnTimerStart(); });
    }
}

void UITimer::Unhook() {
    startClick_.Unhook();
    // The hooked timer is the bound one; it may have gone with the store.
    if (hookedTimer_ && startHook_ && GetTimer() == hookedTimer_) hookedTimer_->OnStart.Remove(startHook_);
    hookedTimer_ = nullptr;
    startHook_ = 0;
}

void UITimer::StartTimer() {
    if (Timer* timer = GetTimer()) timer->Start();
}

void UITimer::OnStartClicked() { StartTimer(); }

void UITimer::OnTimerStart() {
    onStart.Invoke();
    Refresh();
}

void UITimer::OnTick() {
    Timer* timer = GetTimer();
    if (!timer) return;
    timer->CheckEnd();
    Refresh();
}

void UITimer::Refresh() {
    Timer* timer = GetTimer();
    if (!timer) return;
    const TimerConfig* config = timer->Config();
    const float remaining = RemainingSeconds(*timer);
    const bool finished = IsFinished(*timer);
    const float left = std::max(0.0f, remaining);
    // A timer whose row is gone has no length; it still shows its time.
    const float duration = config ? static_cast<float>(config->duration) : 0.0f;
    const bool expandable = config && config->expandable;
    const float maxDuration = config ? static_cast<float>(config->maxDuration) : 0.0f;
    const float full = expandable ? maxDuration : duration;

    if (timeText) {
        timeText->SetText(Helper::ToHourFormat(remaining) + "s");
        timeText->gameObject().SetActive(!finished);
    }
    if (finishedText) finishedText->gameObject().SetActive(finished);
    // With a duration of 60 and a maximum of 180, an expandable timer can be started at 100 left
    // (160 < 180) but not at 120, where the sum reaches 180.
    if (startButton) startButton->interactable = IsActive && (expandable ? left + duration < maxDuration : finished);
    if (progressBar) {
        // With 15 of 60 seconds left, a timer that cannot expand shows 15 / 60 = 25% when inverse
        // and 45 / 60 = 75% otherwise.
        const float shown = inverse ? left : duration - left;
        // A timer without a length (a config of 0 seconds) would divide by zero: it reads as all
        // left while time remains and as all passed once none does.
        const bool anyLeft = left > 0;
        progressBar->SetPercent(full > 0 ? shown / full : (inverse == anyLeft ? 1.0f : 0.0f));
    }
    // The time left plus one more duration, as a share of the maximum: 30 left plus 60, of 180,
    // gives 50%. A timer that cannot expand has full equal to duration, so its buffer bar is not
    // written.
    if (bufferProgressBar && full > 0 && duration < full) bufferProgressBar->SetPercent((left + duration) / full);
}

}  // namespace gatehold
