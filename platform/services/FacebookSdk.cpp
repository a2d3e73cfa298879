/*
 * Answers the SDK's calls from one shared FacebookState: setters choose how initialisation and
 * login turn out, Init and LogInWithReadPermissions act on that choice, and getters read the
 * result. Init stores both callbacks for CompleteInit and CoverGame, which have nobody to call
 * without it. Requests and events also go to AnalyticsLog.
 */
#include "platform/services/FacebookSdk.h"

#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {

namespace {
struct FacebookState {
    FacebookInitMode mode = FacebookInitMode::Immediate;
    bool initialized = false;
    bool loggedIn = false;
    int initCalls = 0;
    bool loginAccepted = true;
    std::vector<std::string> granted;
    std::function<void()> onInit;
    std::function<void(bool)> onHideGame;
};
FacebookState& State() { return EngineScopedState<FacebookState>(); }
}  // namespace

void FacebookSdk::SetInitMode(FacebookInitMode mode) { State().mode = mode; }

void FacebookSdk::Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) {
    auto& s = State();
    ++s.initCalls;
    s.onInit = std::move(onInit);
    s.onHideGame = std::move(onHideGame);
    AnalyticsLog::Append(kBackend, "init", {});
    // Leaves initialized as it was and onInit stored; CompleteInit later sets the flag and runs
    // the callback.
    if (s.mode == FacebookInitMode::Deferred) return;
    s.initialized = s.mode == FacebookInitMode::Immediate;
    // A copy is called, so a callback that calls Init again and replaces s.onInit does not destroy
    // the function still running.
    auto done = s.onInit;
    if (done) done();
}

bool FacebookSdk::IsInitialized() { return State().initialized; }

void FacebookSdk::CompleteInit() {
    auto& s = State();
    s.initialized = true;
    auto done = s.onInit;
    if (done) done();
}

void FacebookSdk::CoverGame(bool covered) {
    auto handler = State().onHideGame;
    // The handler is told whether the game is shown, so CoverGame(true) calls it with false.
    if (handler) handler(!covered);
}

void FacebookSdk::ActivateApp() { AnalyticsLog::Append(kBackend, "activateApp", {}); }

bool FacebookSdk::IsLoggedIn() { return State().loggedIn; }
void FacebookSdk::SetLoggedIn(bool loggedIn) { State().loggedIn = loggedIn; }

void FacebookSdk::SetLoginAccepted(bool accepted) { State().loginAccepted = accepted; }

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> done) {
    auto& s = State();
    AnalyticsLog::Append(kBackend, "logInWithReadPermissions", {{"permissions", permissions}});
    // A refused login also ends an earlier one and empties the granted list. The callback gets no
    // result, so both are set before it runs.
    s.loggedIn = s.loginAccepted;
    s.granted = s.loginAccepted ? permissions : std::vector<std::string>{};
    if (done) done();
}

std::string FacebookSdk::UserId() { return State().loggedIn ? "local-user" : ""; }
std::vector<std::string> FacebookSdk::GrantedPermissions() { return State().granted; }
void FacebookSdk::GraphRequest(const std::string& path) { AnalyticsLog::Append(kBackend, "graphRequest", {{"path", path}}); }

void FacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AnalyticsParams& params) {
    auto json = ToJson(params);
    // A value of 0 is recorded, while nullopt leaves the key out. A parameter already named
    // "_valueToSum" is overwritten.
    if (valueToSum) json["_valueToSum"] = *valueToSum;
    AnalyticsLog::Append(kBackend, name, std::move(json));
}

int FacebookSdk::InitCalls() { return State().initCalls; }

}  // namespace gatehold::platform
