/*
 * Keeps one list of timers, matched to the configured rows by id. OnLoad repairs what the save
 * held, then uses FindOrCreate to append timers for rows that have none.
 */
#include "framework/time/UserTimer.h"

#include <algorithm>

#include "framework/time/TimerSetting.h"
#include "platform/Log.h"

namespace gatehold {

Timer* UserTimer::FindOrCreate(int32_t timerId) {
    // The list is searched before the settings, so a saved timer is found even without a config
    // row.
    for (auto& timer : timers)
        if (timer->Id() == timerId) return timer.get();
    const TimerSetting* setting = TimerSetting::Ins();
    const TimerConfig* config = setting ? setting->Find(timerId) : nullptr;
    if (!config) return nullptr;
    auto& made = timers.emplace_back(std::make_unique<Timer>(*config));
    made->owner_ = this;
    return made.get();
}

Timer* UserTimer::FindOrCreate(const std::string& name) {
    const TimerSetting* setting = TimerSetting::Ins();
    const TimerConfig* config = setting ? setting->FindByName(name) : nullptr;
    return config ? FindOrCreate(config->id) : nullptr;
}

// Nulls go first, because the later steps dereference the entries.
void UserTimer::OnLoad() {
    // A save edited by hand may hold null entries; they carry no timer to keep.
    const auto dropped = std::erase_if(timers, [](const std::unique_ptr<Timer>& timer) { return !timer; });
    if (dropped > 0)
        platform::Log::Warning("UserTimer: " + std::to_string(dropped) + " empty entries in the save were dropped");
    for (auto& timer : timers) {
        // The owner is not saved; without it, changes would not mark this block dirty.
        timer->owner_ = this;
        timer->ClampEndTime();
    }
    const TimerSetting* setting = TimerSetting::Ins();
    if (!setting) return;
    for (const TimerConfig& row : setting->timers) FindOrCreate(row.id);
}

std::vector<std::string> UserTimer::MissingAssets() const { return UnavailableAssets<TimerSetting>(); }

}  // namespace gatehold
