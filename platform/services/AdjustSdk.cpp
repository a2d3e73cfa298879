/*
 * Keeps what the game hands the Adjust SDK and passes reports to the handlers in its
 * configuration. Start, the device token and the reports share one engine-scoped state. Until
 * Start stores a configuration, reports and log lines are dropped, though a device token is
 * already kept and counted.
 */
#include "platform/services/AdjustSdk.h"

#include "platform/engine/EngineScopedState.h"
#include "platform/services/AnalyticsLog.h"

namespace gatehold::platform {

namespace {
struct AdjustState {
    std::optional<AdjustConfig> config;
    std::string deviceToken;
    int deviceTokenCalls = 0;
};
// A second Start replaces `config` but leaves the device token and its call count.
AdjustState& State() { return EngineScopedState<AdjustState>(); }

const char* ToString(AdjustLogLevel level) {
    switch (level) {
        case AdjustLogLevel::Verbose: return "verbose";
        case AdjustLogLevel::Debug: return "debug";
        case AdjustLogLevel::Info: return "info";
        case AdjustLogLevel::Warn: return "warn";
        case AdjustLogLevel::Error: return "error";
        case AdjustLogLevel::Assert: return "assert";
        case AdjustLogLevel::Suppress: return "suppress";
    }
    // Reached only by a value outside the enum, which is then named like the default level.
    return "info";
}

// The SDK's own log lines, at verbose level only, through the game's delegate.
void SdkLog(const std::string& message) {
    auto& config = State().config;
    if (config && config->logLevel == AdjustLogLevel::Verbose && config->logDelegate) config->logDelegate(message);
}

// Picks the handler by member pointer, so one function serves every report type. A report without
// a configuration or a handler is dropped.
template <class Report>
void Raise(const std::function<void(const Report&)> AdjustConfig::*handler, const Report& report) {
    auto& config = State().config;
    if (!config) return;
    // Copied before it runs, because a handler that calls Start replaces the configuration and
    // would destroy the function being executed.
    auto callback = (*config).*handler;
    if (callback) callback(report);
}
}  // namespace

const char* ToString(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Production ? "production" : "sandbox";
}

void AdjustSdk::Start(AdjustConfig config) {
    // Stored before anything is logged, since SdkLog takes both the level and the delegate from
    // the state.
    State().config = std::move(config);
    const auto& c = *State().config;
    AnalyticsLog::Append(kBackend, "start",
                         {{"environment", ToString(c.environment)},
                          {"logLevel", ToString(c.logLevel)},
                          {"appTokenGiven", !c.appToken.empty()},
                          {"reportObject", c.reportObjectName}});
    SdkLog(std::string("[Adjust]: SDK started in ") + ToString(c.environment) + " environment");
    // A missing token is only reported; IsStarted is true all the same.
    if (c.appToken.empty()) SdkLog("[Adjust]: Missing app token");
}

bool AdjustSdk::IsStarted() { return State().config.has_value(); }

void AdjustSdk::SetDeviceToken(const std::string& token) {
    State().deviceToken = token;
    // Counts every call, including one that repeats the same token. The log line below leaves the
    // token out.
    ++State().deviceTokenCalls;
    SdkLog("[Adjust]: Push token updated");
}

std::optional<AdjustConfig> AdjustSdk::Config() { return State().config; }
std::string AdjustSdk::DeviceToken() { return State().deviceToken; }
int AdjustSdk::DeviceTokenCalls() { return State().deviceTokenCalls; }

void AdjustSdk::ReportAttribution(const AdjustAttribution& r) { Raise(&AdjustConfig::attributionChanged, r); }
void AdjustSdk::ReportEventSuccess(const AdjustEventSuccess& r) { Raise(&AdjustConfig::eventSuccess, r); }
void AdjustSdk::ReportEventFailure(const AdjustEventFailure& r) { Raise(&AdjustConfig::eventFailure, r); }
void AdjustSdk::ReportSessionSuccess(const AdjustSessionSuccess& r) { Raise(&AdjustConfig::sessionSuccess, r); }
void AdjustSdk::ReportSessionFailure(const AdjustSessionFailure& r) { Raise(&AdjustConfig::sessionFailure, r); }
void AdjustSdk::ReportDeferredDeeplink(const std::optional<std::string>& link) {
    // The template's report type is the optional itself here, so a report without a link still
    // reaches the handler, as an empty optional.
    Raise(&AdjustConfig::deferredDeeplink, link);
}

}  // namespace gatehold::platform
