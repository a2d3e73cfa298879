#include "services/config/ThirdPartyConfig.h"

#include "framework/definitions/AssetCheck.h"

namespace gatehold {

std::vector<std::string> ThirdPartyConfig::Validate() const {
    AssetCheck check(ResourcePath() + ".json");
    const auto& push = pushNotiConfig;
    if (push.hourToPush < 0 || push.hourToPush > 23)
        check.Add("pushNotiConfig", "hourToPush", std::to_string(push.hourToPush) + " is no hour of the day");
    if (push.days < 0) check.Add("pushNotiConfig", "days", std::to_string(push.days) + " is below 0");
    if (push.interval <= 0)
        check.Add("pushNotiConfig", "interval", std::to_string(push.interval) + " is not above 0: the reminders would pile up");
    if (push.maxPush < 0) check.Add("pushNotiConfig", "maxPush", std::to_string(push.maxPush) + " is below 0");
    return check.Take();
}

}  // namespace gatehold
