/*
 * Plans reminders as delays from the local time and hands them to the platform's local
 * notifications. A pause or quit first cancels the ids 1 to maxPush and then schedules a new
 * series under the same ids; a resume only cancels. The permission preference and a non-empty list
 * of texts are both needed before anything is scheduled.
 */
#include "services/notifications/PushNotificationManager.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/TimeSpan.h"
#include "platform/WallClock.h"
#include "platform/services/LocalNotifications.h"
#include "services/config/ThirdPartyConfig.h"

namespace gatehold {

using platform::DateTime;
using platform::LocalNotifications;

namespace {
// Whole seconds from now to `slot`, truncated toward zero, in milliseconds.
int64_t DelayTo(DateTime slot, DateTime now) {
    // The division comes before the multiplication, which drops the fraction of a second: 1.9
    // seconds become 1000 ms.
    return (slot - now).ticks / platform::kTicksPerSecond * 1000;
}
}  // namespace

PushNotificationConfig PushNotificationManager::Config() {
    const auto* settings = ThirdPartyConfig::Ins();
    // Without a settings asset the struct's defaults apply; their list of texts is empty, so
    // nothing is scheduled.
    return settings ? settings->pushNotiConfig : PushNotificationConfig{};
}

void PushNotificationManager::OnCreated() {
    SingletonMono<PushNotificationManager>::OnCreated();
    LocalNotifications::ClearShown();
}

void PushNotificationManager::initNotification() {
    if (platform::Preferences::GetInt(kAllowNotification, 0) != 1) platform::Preferences::SetInt(kAllowNotification, 1);
}

// With hour 8, 7 days and 12-hour steps, a call at 10:00 finds only the 20:00 slot, 36,000,000 ms
// away. The series starts one interval later, at 79,200,000 (08:00 tomorrow), and adds 14 steps,
// 15 delays in all. At 22:00 no slot is left, so it starts at tomorrow's 08:00 and gives 14.
std::vector<int64_t> PushNotificationManager::ScheduleDelays(const PushNotificationConfig& config, DateTime now) {
    const DateTime morning = now.Date().AddHours(config.hourToPush);
    const DateTime evening = morning.AddHours(12);
    std::vector<int64_t> delays;
    // A slot already past today is not sent at once; the series takes the next day's instead.
    for (DateTime slot : {morning, evening})
        if (slot > now) delays.push_back(DelayTo(slot, now));
    // Widened to 64 bits because the products below can outgrow 32: step 50 of 43,200,000 ms is
    // already 2,160,000,000.
    const int64_t interval = config.interval;
    const int64_t first = delays.empty() ? DelayTo(morning.AddDays(1), now) : delays.back() + interval;
    for (int64_t step = 0; step < 2LL * config.days; ++step) delays.push_back(first + interval * step);
    return delays;
}

void PushNotificationManager::ScheduleNotification() {
    const PushNotificationConfig config = Config();
    // The empty list must stop here, since the draw below picks an index into it.
    if (config.contents.empty() || platform::Preferences::GetInt(kAllowNotification, 0) != 1) return;
    const DateTime now = platform::WallClock::Current()->LocalNow();
    int32_t id = 1;
    for (int64_t delay : ScheduleDelays(config, now)) {
        // Ids only rise, so the first one above the cap ends the series.
        if (id > config.maxPush) break;
        const auto pick = platform::Random::Default().Range(0, static_cast<int32_t>(config.contents.size()));
        scheduleNotification(id++, delay, config.contents[static_cast<size_t>(pick)]);
    }
}

void PushNotificationManager::scheduleNotification(int32_t id, int64_t nextMs, const std::string& sNotificationText) {
    // The cap is tested again because this method can also be called directly, and
    // clearNotification cancels no id above it.
    if (id > Config().maxPush) return;
    platform::LocalNotification n;
    n.id = id;
    n.delayMs = nextMs;
    n.title = platform::Application::ProductName();
    n.message = sNotificationText;
    n.color = {255, 68, 68, 255};
    n.sound = n.vibrate = n.lights = true;
    n.bigIcon = "";
    n.soundName = "";
    n.channel = kChannel;
    LocalNotifications::Send(n);
    const DateTime due = platform::WallClock::Current()->LocalNow().AddMilliseconds(static_cast<double>(nextMs));
    platform::Log::Info("Notification " + std::to_string(id) + " scheduled for " + due.ToRoundTripString() + ": " +
                        sNotificationText);
}

void PushNotificationManager::clearNotification() {
    const int32_t maxPush = Config().maxPush;
    for (int32_t id = 1; id <= maxPush; ++id) LocalNotifications::Cancel(id);
    LocalNotifications::ClearShown();
}

void PushNotificationManager::OnApplicationPause(bool paused) {
    // Clearing comes first in both directions, so a repeated pause replaces the earlier series.
    clearNotification();
    if (paused) ScheduleNotification();
}

void PushNotificationManager::OnApplicationQuit() {
    clearNotification();
    ScheduleNotification();
}

}  // namespace gatehold
