/*
 * Starts the social SDK, sends app events to it, runs the login and holds game time while the SDK
 * covers the screen. Init leads to InitCallback, which activates the app and logs the start event.
 * LogAppEvent sends at once when the SDK is ready and otherwise queues a closure that FixedUpdate
 * later runs.
 */
#include "services/analytics/FBManager.h"

#include "platform/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/FacebookSdk.h"
#include "services/ads/GamePause.h"

namespace gatehold {

using platform::FacebookSdk;
using platform::Log;

namespace {
constexpr const char* kCoverHold = "social cover";
}  // namespace

void FBManager::OnCreated() {
    // The base creation step calls the Init hook; the flag makes that call return early, so only a
    // later, explicit Init starts the SDK.
    creating_ = true;
    SingletonMono<FBManager>::OnCreated();
    creating_ = false;
    platform::Ref<FBManager> self(this);
    if (fbButton) fbButton->onClick.Add([self] {
        if (self) self->Login();
    });
}

void FBManager::Init() {
    if (creating_) return;
    if (FacebookSdk::IsInitialized()) {
        FacebookSdk::ActivateApp();
        return;
    }
    platform::Ref<FBManager> self(this);
    FacebookSdk::Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
}

void FBManager::InitCallback() {
    if (!FacebookSdk::IsInitialized()) {
        Log::Info("Failed to Initialize the Facebook SDK");
        return;
    }
    FacebookSdk::ActivateApp();
    if (FacebookSdk::IsLoggedIn()) {
        Log::Info("FB Logged in when init");
        // Called through a copy, so a callback that replaces or clears LoginSuccessCallback does
        // not destroy the function while it runs.
        auto callback = LoginSuccessCallback;
        if (callback) callback();
        if (fbButton) fbButton->gameObject().SetActive(false);
    }
    FacebookSdk::LogAppEvent(kStartGame, std::nullopt, {});
}

void FBManager::OnHideGame(bool isGameShown) {
    // Uncovering gives back the time scale the game had, so a game that was already paused
    // (an ad on screen, a dialog that stops time) stays paused; the hold nests with an ad's.
    if (!isGameShown) {
        covered_ = true;
        GamePause::Take(kCoverHold, GamePause::kTime);
    } else if (covered_) {
        // Only an uncover that follows a cover gets here, so Release is not called for a hold that
        // was never taken.
        covered_ = false;
        GamePause::Release(kCoverHold);
    }
}

void FBManager::LogAppEvent(const std::string& eventName, const platform::AnalyticsParams& parameters) {
    if (FacebookSdk::IsInitialized()) {
        FacebookSdk::LogAppEvent(eventName, std::nullopt, parameters);
        return;
    }
    // The closure calls this same method again, which checks readiness anew. Events raised once
    // the SDK is ready skip the queue and can overtake older ones still waiting.
    scheduledTracking.push_back([this, eventName, parameters] { LogAppEvent(eventName, parameters); });
}

void FBManager::LogAppEvent(const std::string& eventName, int32_t value) {
    if (FacebookSdk::IsInitialized()) {
        FacebookSdk::LogAppEvent(eventName, static_cast<float>(value), {});
        return;
    }
    scheduledTracking.push_back([this, eventName, value] { LogAppEvent(eventName, value); });
}

void FBManager::FixedUpdate() {
    if (scheduledTracking.empty() || !FacebookSdk::IsInitialized()) return;
    // Taken off the queue before it runs: if the send queues itself again, it joins the back and
    // the pop cannot remove the wrong entry.
    auto send = std::move(scheduledTracking.front());
    scheduledTracking.pop_front();
    send();
}

void FBManager::OnApplicationQuit() {
    if (FacebookSdk::IsInitialized()) FacebookSdk::LogAppEvent(kEndGame, std::nullopt, {});
}

void FBManager::Login() {
    platform::Ref<FBManager> self(this);
    FacebookSdk::LogInWithReadPermissions({"public_profile", "email"}, [self] {
        if (self) self->AfterLogin();
    });
}

void FBManager::AfterLogin() {
    // The SDK's answer carries no result, so the login state decides; every outcome without a
    // login ends here and leaves the button showing.
    if (!FacebookSdk::IsLoggedIn()) {
        Log::Info("User cancelled login");
        return;
    }
    Log::Info("FB user id: " + FacebookSdk::UserId());
    for (const std::string& permission : FacebookSdk::GrantedPermissions()) Log::Info("FB permission: " + permission);
    FacebookSdk::GraphRequest("/me?fields=id,name,picture.width(128).height(128)");
    auto callback = LoginSuccessCallback;
    if (callback) callback();
    if (fbButton) fbButton->gameObject().SetActive(false);
}

}  // namespace gatehold
