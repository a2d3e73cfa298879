/*
 * Builds the attribution SDK's configuration, starts the SDK with it and turns each report it
 * sends back into log lines. InitSDK copies the settings' app token and the current environment
 * into the configuration and binds one delegate per kind of report. Each delegate forwards to a
 * callback method, which writes a headline and then hands the report to the field helpers above
 * it. The environment is read once, so currentEnv has to be set before InitSDK runs.
 */
#include "services/analytics/AdjustTracking.h"

#include "platform/Log.h"
#include "services/config/ThirdPartyConfig.h"

namespace gatehold {

using platform::Log;

namespace {
// One line per present field, label then value.
void Field(const char* label, const std::optional<std::string>& value) {
    // An absent value writes no line at all, while one that is present but empty still writes its
    // label.
    if (value) Log::Info(label + *value);
}

// A template because the success and failure reports are separate types with these fields in
// common; willRetry exists only on the failures, so their callbacks log it after this.
template <class Event>
void EventFields(const Event& e) {
    Field("Message: ", e.message);
    Field("Timestamp: ", e.timestamp);
    Field("Adid: ", e.adid);
    Field("EventToken: ", e.eventToken);
    Field("CallbackId: ", e.callbackId);
    Field("JsonResponse: ", e.jsonResponse);
}

template <class Session>
void SessionFields(const Session& s) {
    Field("Message: ", s.message);
    Field("Timestamp: ", s.timestamp);
    Field("Adid: ", s.adid);
    Field("JsonResponse: ", s.jsonResponse);
}

void WillRetry(bool willRetry) { Log::Info(std::string("WillRetry: ") + (willRetry ? "True" : "False")); }
}  // namespace

void AdjustTracking::InitSDK() {
    platform::AdjustConfig config;
    const auto* settings = ThirdPartyConfig::Ins();
    // The settings object can be missing, so the pointer is tested before the key is read.
    config.appToken = settings ? settings->adjustKey : "";
    config.environment = currentEnv;
    config.logLevel = platform::AdjustLogLevel::Verbose;
    config.logDelegate = [](const std::string& message) { Log::Verbose(message); };
    config.reportObjectName = kReportObject;
    // The delegates outlive this call, so they capture a reference they can test instead of a bare
    // this; a report that finds it empty is dropped.
    platform::Ref<AdjustTracking> self(this);
    config.attributionChanged = [self](const auto& r) {
        if (self) self->AttributionChangedCallback(r);
    };
    config.eventSuccess = [self](const auto& r) {
        if (self) self->EventSuccessCallback(r);
    };
    config.eventFailure = [self](const auto& r) {
        if (self) self->EventFailureCallback(r);
    };
    config.sessionSuccess = [self](const auto& r) {
        if (self) self->SessionSuccessCallback(r);
    };
    config.sessionFailure = [self](const auto& r) {
        if (self) self->SessionFailureCallback(r);
    };
    config.deferredDeeplink = [self](const auto& r) {
        if (self) self->DeferredDeeplinkCallback(r);
    };
    platform::AdjustSdk::Start(std::move(config));
}

void AdjustTracking::UninstallListener(const std::string& token) { platform::AdjustSdk::SetDeviceToken(token); }

void AdjustTracking::AttributionChangedCallback(const platform::AdjustAttribution& a) {
    Log::Info("Attribution changed!");
    Field("Tracker name: ", a.trackerName);
    Field("Tracker token: ", a.trackerToken);
    Field("Network: ", a.network);
    Field("Campaign: ", a.campaign);
    Field("Adgroup: ", a.adgroup);
    Field("Creative: ", a.creative);
    Field("Click label: ", a.clickLabel);
    Field("ADID: ", a.adid);
}

void AdjustTracking::EventSuccessCallback(const platform::AdjustEventSuccess& e) {
    Log::Info("Event tracked successfully!");
    EventFields(e);
}

void AdjustTracking::EventFailureCallback(const platform::AdjustEventFailure& e) {
    Log::Info("Event tracking failed!");
    EventFields(e);
    WillRetry(e.willRetry);
}

void AdjustTracking::SessionSuccessCallback(const platform::AdjustSessionSuccess& s) {
    Log::Info("Session tracked successfully!");
    SessionFields(s);
}

void AdjustTracking::SessionFailureCallback(const platform::AdjustSessionFailure& s) {
    Log::Info("Session tracking failed!");
    SessionFields(s);
    WillRetry(s.willRetry);
}

void AdjustTracking::DeferredDeeplinkCallback(const std::optional<std::string>& deeplink) {
    Log::Info("Deferred deeplink reported!");
    // Unlike Field, this logs a line for the absent value too, so a report without a link still
    // shows in the log.
    if (deeplink)
        Log::Info("Deeplink URL: " + *deeplink);
    else
        Log::Info("Deeplink URL is null!");
}

}  // namespace gatehold
