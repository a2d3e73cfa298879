#pragma once
// Stand-in of the engine's analytics service: custom events, items acquired and spent, ads
// started and completed. Recorded in the analytics log under the back-end "Engine".
#include <string>

#include "platform/services/AnalyticsLog.h"

namespace gatehold::platform {

struct EngineItemEvent {
    std::string currencyType = "soft";
    std::string transactionContext;
    float amount = 0;
    std::string itemId;
    std::string itemType;
    std::string level;
};

class EngineAnalytics {
public:
    EngineAnalytics() = delete;
    static constexpr const char* kBackend = "Engine";

    static void CustomEvent(const std::string& name, const AnalyticsParams& params);
    static void ItemAcquired(const EngineItemEvent& item);
    static void ItemSpent(const EngineItemEvent& item);
    static void AdStart(bool rewarded, int networkCode, const std::string& placement);
    static void AdComplete(bool rewarded, int networkCode, const std::string& placement);
};

}  // namespace gatehold::platform
