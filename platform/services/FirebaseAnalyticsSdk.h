#pragma once
// Stand-in of Firebase Analytics: events with typed parameters and the collection settings,
// each recorded in the analytics log under the back-end "Firebase". The standard event and
// parameter names are the SDK's own texts.
#include <cstdint>
#include <string>

#include "platform/services/AnalyticsLog.h"

namespace gatehold::platform {

struct FirebaseAnalytics {
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* ParameterCharacter = "character";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterMedium = "medium";
    static constexpr const char* ParameterSource = "source";
    static constexpr const char* ParameterContentType = "content_type";
    static constexpr const char* ParameterContent = "content";
    static constexpr const char* ParameterCurrency = "currency";
};

class FirebaseAnalyticsSdk {
public:
    FirebaseAnalyticsSdk() = delete;
    static constexpr const char* kBackend = "Firebase";

    static void LogEvent(const std::string& name, const AnalyticsParams& params);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetSessionTimeoutDuration(int64_t milliseconds);
};

}  // namespace gatehold::platform
