#pragma once
// Starts the cloud services once per run, after their dependency check on the device, and takes
// push messages; also sends the cloud analytics events, which go out only while the check has
// found the services available.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "platform/engine/Routine.h"
#include "platform/services/FirebaseApp.h"
#include "platform/services/FirebaseMessaging.h"

namespace gatehold {

class FirebaseManager : public SingletonMono<FirebaseManager> {
    GATEHOLD_TYPE(FirebaseManager)
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Written once, by the dependency check's completion on its own thread.
    std::atomic<platform::FirebaseDependencyStatus> firebase_dependencyStatus{
        platform::FirebaseDependencyStatus::UnavailableOther};
    std::string topic = "Generic";

    void InitializeFirebase();
    platform::Routine InitFirebaseServices();
    void InitializeMessaging();
    virtual void OnMessageReceived(const platform::FirebaseMessage& message);
    virtual void OnTokenReceived(const std::string& token);
    static bool LogTaskCompletion(const platform::FirebaseTask& task, const std::string& operation);

    // The analytics senders.
    void sendTrackingFirebase(const std::string& sTrackingName, int64_t iTrackingValue);
    void sendTrackingFirebase(const std::string& sTrackingName, const Parameters& parameters);
    void sendTrackingFirebaseLevelStart(const std::string& character, int64_t level);
    void sendTrackingFirebaseLevelComplete(const std::string& character, int64_t level);
    void sendTrackingFirebaseLevelFail(const std::string& character, int64_t level);
    void sendTrackingFirebaseCurrencyEarn(const std::string& virtualCurrencyName, double value);
    void sendTrackingFirebaseCurrencySpent(const std::string& virtualCurrencyName, double value);
    void sendTrackingFirebaseRewardedShown(const std::string& adSdk, const std::string& placement, const std::string& adItem);
    void sendTrackingFirebaseRewarded(const std::string& adSdk, const std::string& placement, const std::string& adItem);
    void sendTrackingFirebaseInter(const std::string& adSdk, const std::string& placement);
    void sendTrackingAdImpression(const std::string& sdkName, const std::string& medium, const std::string& source,
                                  const std::string& contentType, const std::string& content,
                                  const std::string& currency, const std::string& value);

    // A caller's event or parameter name as the cloud analytics take it: blanks to "_", lower case.
    static std::string Normalise(const std::string& name);
    // Text for one log line: control characters escaped, so pushed data cannot forge lines.
    static std::string EscapeForLog(const std::string& text);

private:
    bool Available() const {
        return firebase_dependencyStatus.load() == platform::FirebaseDependencyStatus::Available;
    }
    bool checkStarted_ = false;
    bool servicesStarted_ = false;
};

}  // namespace gatehold
