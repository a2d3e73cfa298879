/*
 * Records events and settings as lines under one back-end name: an event under its own name, a
 * setting under its method's name. Settings change nothing here, so LogEvent still writes after
 * collection was disabled.
 */
#include "platform/services/FirebaseAnalyticsSdk.h"

namespace gatehold::platform {

void FirebaseAnalyticsSdk::LogEvent(const std::string& name, const AnalyticsParams& params) {
    AnalyticsLog::Append(kBackend, name, ToJson(params));
}

void FirebaseAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    AnalyticsLog::Append(kBackend, "setAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void FirebaseAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsLog::Append(kBackend, "setUserProperty", {{"name", name}, {"value", value}});
}

void FirebaseAnalyticsSdk::SetSessionTimeoutDuration(int64_t milliseconds) {
    AnalyticsLog::Append(kBackend, "setSessionTimeoutDuration", {{"milliseconds", milliseconds}});
}

}  // namespace gatehold::platform
