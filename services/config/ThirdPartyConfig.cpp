#include "services/config/ThirdPartyConfig.h"

#include "framework/definitions/AssetCheck.h"

namespace gatehold {

namespace {
constexpr int32_t kMaxReminderDays = 365;
}  // namespace

std::vector<std::string> ThirdPartyConfig::Validate() const {
    AssetCheck check(ResourcePath() + ".json");
    const auto& push = pushNotiConfig;
    if (push.hourToPush < 0 || push.hourToPush > 23)
        check.Add("pushNotiConfig", "hourToPush", std::to_string(push.hourToPush) + " is no hour of the day");
    // Every quit schedules two reminders a day for `days` days: a year is more than any player
    // needs between two sessions, and a bound keeps the quit's list small.
    if (push.days < 0 || push.days > kMaxReminderDays)
        check.Add("pushNotiConfig", "days",
                  std::to_string(push.days) + " is outside 0 to " + std::to_string(kMaxReminderDays) + " days of reminders");
    if (push.interval <= 0)
        check.Add("pushNotiConfig", "interval", std::to_string(push.interval) + " is not above 0: the reminders would pile up");
    if (push.maxPush < 0) check.Add("pushNotiConfig", "maxPush", std::to_string(push.maxPush) + " is below 0");
    for (const AdsConfig::Gap& gap : adsConfig.Gaps()) check.Add(gap.record, gap.field, gap.problem);
    return check.Take();
}

}  // namespace gatehold
