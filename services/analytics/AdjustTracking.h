#pragma once
// The attribution tracker: starts the attribution SDK with the services settings' app token,
// hands it the device's push token and writes the SDK's reports to the log. The push token is
// never written anywhere.
#include <optional>
#include <string>

#include "framework/boot/SingletonMono.h"
#include "platform/services/AdjustSdk.h"

namespace gatehold {

class AdjustTracking : public SingletonMono<AdjustTracking> {
    GATEHOLD_TYPE(AdjustTracking)
public:
    platform::AdjustEnvironment currentEnv = platform::AdjustEnvironment::Sandbox;
    // The object the SDK delivers its reports through.
    static constexpr const char* kReportObject = "Adjust";

    void InitSDK();
    void UninstallListener(const std::string& token);

    void AttributionChangedCallback(const platform::AdjustAttribution& attribution);
    void EventSuccessCallback(const platform::AdjustEventSuccess& event);
    void EventFailureCallback(const platform::AdjustEventFailure& event);
    void SessionSuccessCallback(const platform::AdjustSessionSuccess& session);
    void SessionFailureCallback(const platform::AdjustSessionFailure& session);
    void DeferredDeeplinkCallback(const std::optional<std::string>& deeplink);
};

}  // namespace gatehold
