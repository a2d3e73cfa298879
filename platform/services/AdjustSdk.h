#pragma once
// Stand-in of the Adjust attribution SDK: started with an app token and an environment, given
// the device's push token, and raising the SDK's reports (which tests send). Its start is
// recorded in the analytics log under the back-end "Adjust" without the app token; the push
// token is kept in memory only, never logged or recorded.
#include <functional>
#include <optional>
#include <string>

namespace gatehold::platform {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AdjustAttribution {
    std::optional<std::string> trackerName, trackerToken, network, campaign, adgroup, creative, clickLabel, adid;
};
struct AdjustEventSuccess {
    std::optional<std::string> message, timestamp, adid, eventToken, callbackId, jsonResponse;
};
struct AdjustEventFailure : AdjustEventSuccess {
    bool willRetry = false;
};
struct AdjustSessionSuccess {
    std::optional<std::string> message, timestamp, adid, jsonResponse;
};
struct AdjustSessionFailure : AdjustSessionSuccess {
    bool willRetry = false;
};

struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Sandbox;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    std::function<void(const std::string&)> logDelegate;
    // Each report handler with the name of the object the SDK delivers it through.
    std::string reportObjectName;
    std::function<void(const AdjustAttribution&)> attributionChanged;
    std::function<void(const AdjustEventSuccess&)> eventSuccess;
    std::function<void(const AdjustEventFailure&)> eventFailure;
    std::function<void(const AdjustSessionSuccess&)> sessionSuccess;
    std::function<void(const AdjustSessionFailure&)> sessionFailure;
    std::function<void(const std::optional<std::string>&)> deferredDeeplink;
};

class AdjustSdk {
public:
    AdjustSdk() = delete;
    static constexpr const char* kBackend = "Adjust";

    static void Start(AdjustConfig config);
    static bool IsStarted();
    static void SetDeviceToken(const std::string& token);

    // What it was asked.
    static std::optional<AdjustConfig> Config();
    static std::string DeviceToken();
    static int DeviceTokenCalls();

    // The SDK's reports, as a test sends them.
    static void ReportAttribution(const AdjustAttribution& report);
    static void ReportEventSuccess(const AdjustEventSuccess& report);
    static void ReportEventFailure(const AdjustEventFailure& report);
    static void ReportSessionSuccess(const AdjustSessionSuccess& report);
    static void ReportSessionFailure(const AdjustSessionFailure& report);
    static void ReportDeferredDeeplink(const std::optional<std::string>& link);
};

const char* ToString(AdjustEnvironment environment);

}  // namespace gatehold::platform
