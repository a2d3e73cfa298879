/*
 * Runs a countdown as an absolute end time plus a started flag, so no per-frame work is needed.
 * Start computes the end, marks the owning block dirty and then raises OnStart or OnExpand.
 * CheckEnd compares the end with the clock and goes through Stop, which raises OnEnded.
 */
#include "framework/time/Timer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/data/BaseUserData.h"
#include "framework/time/TimerSetting.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace gatehold {
namespace {

int64_t Now() { return platform::WallClock::Current()->LocalNow().Ticks(); }

int64_t ClampToCalendar(int64_t ticks) {
    return std::clamp(ticks, platform::DateTime::kMinTicks, platform::DateTime::kMaxTicks);
}

}  // namespace

const TimerConfig* Timer::Config() const {
    const TimerSetting* setting = TimerSetting::Ins();
    return setting ? setting->Find(id_) : nullptr;
}

// Strictly less: at the exact end tick the timer still runs, with zero time remaining.
bool Timer::Finished() const { return endTime_ < Now(); }

platform::TimeSpan Timer::RemainingTime() const { return platform::TimeSpan{endTime_ - Now()}; }

bool Timer::HasConfig() const {
    if (Config()) return true;
    // A saved timer whose row was removed from the settings: keep it, but it cannot run.
    platform::Log::Error("Timer " + std::to_string(id_) + " has no row in " + TimerSetting::ResourcePath() +
                         "; not started");
    return false;
}

void Timer::Start() {
    if (!HasConfig()) return;
    Start(static_cast<float>(Config()->duration));
}

void Timer::Start(float seconds) {
    if (!HasConfig()) return;
    const TimerConfig& config = *Config();
    // NaN or infinity has no integer value, so it must be turned away before the cast below.
    if (!std::isfinite(seconds)) {
        platform::Log::Error("Timer " + std::to_string(id_) + " asked to run for " + std::to_string(seconds) +
                             " seconds; not started");
        return;
    }
    // Whole seconds, capped at the calendar's span so that the products below cannot overflow.
    constexpr double kMaxSeconds =
        static_cast<double>(platform::DateTime::kMaxTicks / platform::kTicksPerSecond);
    // 2.9 becomes 2 seconds; clamping while still a double keeps the cast in range.
    const double whole = std::clamp(std::trunc(static_cast<double>(seconds)), -kMaxSeconds, kMaxSeconds);
    const int64_t span = static_cast<int64_t>(whole) * platform::kTicksPerSecond;
    const int64_t now = Now();

    if (config.expandable) {
        // Read before started_ is overwritten, because it decides which event is raised.
        const bool wasStarted = started_;
        // With 10 s left, Start(5) leaves 15 s; if the end passed 10 s ago, it leaves 5 s.
        endTime_ = ClampToCalendar(std::max(endTime_, now) + span);
        started_ = true;
        MarkChanged();
        if (wasStarted)
            OnExpand.Invoke();
        else
            OnStart.Invoke();
        return;
    }
    if (started_) return;
    started_ = true;
    endTime_ = ClampToCalendar(now + span);
    MarkChanged();
    OnStart.Invoke();
}

// Does not test started_, so OnEnded is raised for an idle timer too. The flag is cleared first,
// which lets a handler start the timer again.
void Timer::Stop() {
    started_ = false;
    endTime_ = Now();
    MarkChanged();
    OnEnded.Invoke();
}

void Timer::CheckEnd() {
    // Without the started_ test, an ended timer would raise OnEnded again at each check.
    if (started_ && Finished()) Stop();
}

void Timer::MarkChanged() {
    if (owner_) owner_->dirty = true;
}

void Timer::ClampEndTime() {
    const int64_t clamped = ClampToCalendar(endTime_);
    if (clamped == endTime_) return;
    platform::Log::Warning("Timer " + std::to_string(id_) + ": saved EndTime " + std::to_string(endTime_) +
                           " lies outside the calendar; read as " + std::to_string(clamped));
    endTime_ = clamped;
}

}  // namespace gatehold
