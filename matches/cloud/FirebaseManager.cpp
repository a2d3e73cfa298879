/*
 * Brings up the Firebase services in steps and then serves push messages and analytics events.
 * InitializeFirebase starts the dependency check; its completion stores the status and relays to
 * InitFirebaseServices, which starts tracking, remote config and messaging only if the status is
 * Available. InitializeMessaging registers the handlers that log messages and pass the push token
 * to the trackers. The analytics senders read the same stored status and silently drop their
 * event, with no queue, while it is anything but Available.
 */
#include "matches/cloud/FirebaseManager.h"

#include <cctype>
#include <cstdio>

#include "framework/boot/MainThreadDispatcher.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/services/FirebaseAnalyticsSdk.h"
#include "services/analytics/AdjustTracking.h"
#include "services/analytics/AppsFlyerTracking.h"
#include "services/analytics/TrackingManager.h"
#include "services/config/RemoteConfigManager.h"

namespace gatehold {

using platform::FirebaseAnalytics;
using platform::FirebaseAnalyticsSdk;
using platform::FirebaseMessage;
using platform::FirebaseTask;
using platform::Log;

// Only the space character becomes "_"; tabs and punctuation stay. "Level Up" gives "level_up".
// The cast to unsigned char is needed because tolower is undefined for negative values.
std::string FirebaseManager::Normalise(const std::string& name) {
    std::string out = name;
    for (char& c : out) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The backslash is escaped as well, so a real line break, shown as \n, can be told from a text
// that held a backslash and an n.
std::string FirebaseManager::EscapeForLog(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Read as unsigned, the bytes of non-ASCII UTF-8 text lie at 0x80 and above and pass through
    // unchanged; as negative signed values they would fall under the 0x20 test.
    for (unsigned char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buffer[8];
                    // The result is four characters and a terminator, so it fits the buffer: byte
                    // 0x1b becomes \x1b.
                    std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

void FirebaseManager::InitializeFirebase() {
    // The flag is set before the check begins and is not cleared, so a second call does nothing,
    // whether the check is still running or has failed.
    if (checkStarted_) return;
    checkStarted_ = true;
    platform::Ref<FirebaseManager> self(this);
    // The relay is made here, before the check starts, so the completion on the other thread has
    // only to call it. self is tested when the relayed call runs, not when it is queued.
    auto startServices = MainThreadDispatcher::Relay<>([self] {
        if (self) self->StartRoutine(self->InitFirebaseServices());
    });
    // The completion runs on the check's thread: it stores the status and hands the rest over.
    platform::FirebaseApp::CheckAndFixDependenciesAsync([this, startServices](platform::FirebaseDependencyStatus status) {
        // The status must be stored before startServices is called, since the routine it leads to
        // loads this value to decide whether to go on.
        firebase_dependencyStatus.store(status);
        startServices();
    });
}

platform::Routine FirebaseManager::InitFirebaseServices() {
    // Puts the start off to the next frame, so none of the services is started inside the relayed
    // call itself.
    co_await platform::NextFrame();
    if (servicesStarted_) co_return;
    // Set before the status is looked at, so a run that finds the services unavailable also uses
    // up the single start.
    servicesStarted_ = true;
    const auto status = firebase_dependencyStatus.load();
    if (status != platform::FirebaseDependencyStatus::Available) {
        Log::Error(std::string("Could not resolve all Firebase dependencies: ") + platform::ToString(status));
        co_return;
    }
    // Each manager is looked up on its own and skipped when absent; messaging is initialised in
    // either case. Remote config has to be initialised before its fetch.
    if (auto* tracking = TrackingManager::Ins()) tracking->InitializeFirebase();
    if (auto* remote = RemoteConfigManager::Ins()) {
        remote->InitializeFirebase();
        remote->FetchDataAsync();
    }
    InitializeMessaging();
}

// The message and token handlers are registered before the subscription and the permission
// request, so they are in place by the time either can lead to a delivery.
void FirebaseManager::InitializeMessaging() {
    platform::Ref<FirebaseManager> self(this);
    platform::FirebaseMessaging::SetMessageReceived(MainThreadDispatcher::Relay<FirebaseMessage>([self](const FirebaseMessage& m) {
        if (self) self->OnMessageReceived(m);
    }));
    platform::FirebaseMessaging::SetTokenReceived(MainThreadDispatcher::Relay<std::string>([self](const std::string& token) {
        if (self) self->OnTokenReceived(token);
    }));
    // The topic is read at this moment; changing the field later does not subscribe again. The
    // callback needs no self, because LogTaskCompletion is static.
    platform::FirebaseMessaging::SubscribeAsync(topic, MainThreadDispatcher::Relay<FirebaseTask>([](const FirebaseTask& task) {
        LogTaskCompletion(task, "SubscribeAsync");
    }));
    Log::Info("Firebase Messaging Initialized");
    platform::FirebaseMessaging::RequestPermissionAsync(MainThreadDispatcher::Relay<FirebaseTask>([](const FirebaseTask& task) {
        LogTaskCompletion(task, "RequestPermissionAsync");
    }));
}

// Logs just the parts that are present, as a message can carry data without a notification. The
// pushed strings, data keys included, go through EscapeForLog; a new field logged here needs the
// same.
void FirebaseManager::OnMessageReceived(const FirebaseMessage& message) {
    Log::Info("Received a new message");
    if (message.notification) {
        Log::Info("title: " + EscapeForLog(message.notification->title));
        Log::Info("body: " + EscapeForLog(message.notification->body));
    }
    if (!message.from.empty()) Log::Info("from: " + EscapeForLog(message.from));
    if (!message.link.empty()) Log::Info("link: " + EscapeForLog(message.link));
    if (!message.data.empty()) {
        Log::Info("data:");
        for (const auto& [key, value] : message.data) Log::Info("  " + EscapeForLog(key) + ": " + EscapeForLog(value));
    }
}

// The trackers are looked up separately, so the absence of one does not keep the token from the
// other.
void FirebaseManager::OnTokenReceived(const std::string& token) {
    // The token identifies the device to the push service: it goes to the trackers only.
    if (auto* appsFlyer = AppsFlyerTracking::Ins()) appsFlyer->UninstallListener(token);
    if (auto* adjust = AdjustTracking::Ins()) adjust->UninstallListener(token);
}

// Returns true for a completed task alone. A task still running gives false and logs nothing, so
// false does not by itself mean failure.
bool FirebaseManager::LogTaskCompletion(const FirebaseTask& task, const std::string& operation) {
    switch (task.state) {
        case FirebaseTask::State::Canceled:
            Log::Info(operation + " canceled.");
            return false;
        case FirebaseTask::State::Faulted:
            Log::Info(operation + " encounted an error.");
            // A faulted task can carry several errors; the code name is printed just for those
            // marked as Firebase errors.
            for (const auto& error : task.errors) {
                if (error.isFirebaseError)
                    Log::Info("Error." + error.codeName + ": " + error.message);
                else
                    Log::Info(error.message);
            }
            return false;
        case FirebaseTask::State::Completed:
            Log::Info(operation + " completed");
            return true;
        case FirebaseTask::State::Running:
            return false;
    }
    // Reached only by a state value outside the four cases, since each of them returns.
    return false;
}

// The single-value form: the number goes out as an integer under the key "value".
void FirebaseManager::sendTrackingFirebase(const std::string& sTrackingName, int64_t iTrackingValue) {
    if (!Available()) return;
    FirebaseAnalyticsSdk::LogEvent(Normalise(sTrackingName), {{"value", iTrackingValue}});
}

void FirebaseManager::sendTrackingFirebase(const std::string& sTrackingName, const Parameters& parameters) {
    if (!Available()) return;
    platform::AnalyticsParams params;
    // Parameter names are normalised, but their values are sent as given.
    for (const auto& [key, value] : parameters) params.emplace_back(Normalise(key), value);
    // Added after the caller's entries; the key is already in lower case without blanks, so it
    // needs no Normalise.
    params.emplace_back("session_id", platform::Application::DeviceUniqueIdentifier());
    FirebaseAnalyticsSdk::LogEvent(Normalise(sTrackingName), params);
}

namespace {
// Shared by the start, complete and fail events, so the three carry the same keys and can be
// compared. The helpers here do not look at the service status; the senders do that before calling
// them.
platform::AnalyticsParams LevelParams(const std::string& character, int64_t level) {
    return {{FirebaseAnalytics::ParameterCharacter, character}, {FirebaseAnalytics::ParameterLevel, level}};
}
platform::AnalyticsParams CurrencyParams(const std::string& name, double value) {
    return {{FirebaseAnalytics::ParameterValue, value}, {FirebaseAnalytics::ParameterVirtualCurrencyName, name}};
}
platform::AnalyticsParams AdParams(const std::string& adSdk, const std::string& placement) {
    return {{"ad_sdk", adSdk}, {"placement", placement}};
}
// The form with an ad item is for the rewarded ads; interstitials use the shorter one.
platform::AnalyticsParams AdParams(const std::string& adSdk, const std::string& placement, const std::string& adItem) {
    return {{"ad_sdk", adSdk}, {"placement", placement}, {"ad_item", adItem}};
}
}  // namespace

void FirebaseManager::sendTrackingFirebaseLevelStart(const std::string& character, int64_t level) {
    if (Available()) FirebaseAnalyticsSdk::LogEvent(FirebaseAnalytics::EventLevelStart, LevelParams(character, level));
}
// A completed level is reported as the level-up event and a failed one as the level-end event. The
// parameters are alike, so the event name alone tells them apart.
void FirebaseManager::sendTrackingFirebaseLevelComplete(const std::string& character, int64_t level) {
    if (Available()) FirebaseAnalyticsSdk::LogEvent(FirebaseAnalytics::EventLevelUp, LevelParams(character, level));
}
void FirebaseManager::sendTrackingFirebaseLevelFail(const std::string& character, int64_t level) {
    if (Available()) FirebaseAnalyticsSdk::LogEvent(FirebaseAnalytics::EventLevelEnd, LevelParams(character, level));
}
void FirebaseManager::sendTrackingFirebaseCurrencyEarn(const std::string& virtualCurrencyName, double value) {
    if (Available())
        FirebaseAnalyticsSdk::LogEvent(FirebaseAnalytics::EventEarnVirtualCurrency, CurrencyParams(virtualCurrencyName, value));
}
// Earning and spending differ just in the event name; the value is passed on with its sign
// unchanged.
void FirebaseManager::sendTrackingFirebaseCurrencySpent(const std::string& virtualCurrencyName, double value) {
    if (Available())
        FirebaseAnalyticsSdk::LogEvent(FirebaseAnalytics::EventSpendVirtualCurrency, CurrencyParams(virtualCurrencyName, value));
}
void FirebaseManager::sendTrackingFirebaseRewardedShown(const std::string& adSdk, const std::string& placement,
                                                        const std::string& adItem) {
    if (Available()) FirebaseAnalyticsSdk::LogEvent("rewarded_shown", AdParams(adSdk, placement, adItem));
}
// Takes the same parameters as the rewarded_shown event, so the two can be matched by SDK,
// placement and item.
void FirebaseManager::sendTrackingFirebaseRewarded(const std::string& adSdk, const std::string& placement,
                                                   const std::string& adItem) {
    if (Available()) FirebaseAnalyticsSdk::LogEvent("rewarded_reward", AdParams(adSdk, placement, adItem));
}
void FirebaseManager::sendTrackingFirebaseInter(const std::string& adSdk, const std::string& placement) {
    if (Available()) FirebaseAnalyticsSdk::LogEvent("ad_shown_interstitial", AdParams(adSdk, placement));
}
// sdkName goes into the event name without Normalise, so its case and blanks arrive as given:
// "Max" gives "Max_ad_impression". The value is a text and is sent as one, not as a number.
void FirebaseManager::sendTrackingAdImpression(const std::string& sdkName, const std::string& medium,
                                               const std::string& source, const std::string& contentType,
                                               const std::string& content, const std::string& currency,
                                               const std::string& value) {
    if (!Available()) return;
    FirebaseAnalyticsSdk::LogEvent(sdkName + "_ad_impression", {{FirebaseAnalytics::ParameterMedium, medium},
                                                                {FirebaseAnalytics::ParameterSource, source},
                                                                {FirebaseAnalytics::ParameterContentType, contentType},
                                                                {FirebaseAnalytics::ParameterContent, content},
                                                                {FirebaseAnalytics::ParameterCurrency, currency},
                                                                {FirebaseAnalytics::ParameterValue, value}});
}

}  // namespace gatehold
