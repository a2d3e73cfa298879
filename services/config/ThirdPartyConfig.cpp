#include "services/config/ThirdPartyConfig.h"

namespace gatehold {

std::vector<std::string> ThirdPartyConfig::Validate() const {
    std::vector<std::string> problems;
    const auto& push = pushNotiConfig;
    if (push.hourToPush < 0 || push.hourToPush > 23)
        problems.push_back("pushNotiConfig.hourToPush: " + std::to_string(push.hourToPush) + " is no hour of the day");
    if (push.days < 0) problems.push_back("pushNotiConfig.days: " + std::to_string(push.days) + " is below 0");
    if (push.interval <= 0) problems.push_back("pushNotiConfig.interval: " + std::to_string(push.interval) + " is not above 0");
    if (push.maxPush < 0) problems.push_back("pushNotiConfig.maxPush: " + std::to_string(push.maxPush) + " is below 0");
    return problems;
}

}  // namespace gatehold
