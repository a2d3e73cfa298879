#pragma once
// Stand-in of the Facebook SDK's app events. Initialisation completes at once by default; a test
// can hold it back (Deferred, finished by CompleteInit) or make it fail. The SDK covering and
// uncovering the game (its login or share screens) is raised by CoverGame. Every app event is
// recorded in the analytics log under the back-end "Facebook", with its value to sum, if any,
// as the parameter "_valueToSum".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsLog.h"

namespace gatehold::platform {

enum class FacebookInitMode { Immediate, Deferred, Fails };

class FacebookSdk {
public:
    FacebookSdk() = delete;
    static constexpr const char* kBackend = "Facebook";

    static void SetInitMode(FacebookInitMode mode);
    // `onInit` runs when initialisation has finished (also when it failed: then IsInitialized
    // stays false); `onHideGame(isGameShown)` whenever the SDK covers or uncovers the game.
    static void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame);
    static bool IsInitialized();
    // A deferred initialisation finishes now.
    static void CompleteInit();
    static void CoverGame(bool covered);

    static void ActivateApp();
    static bool IsLoggedIn();
    static void SetLoggedIn(bool loggedIn);

    // Login: accepted (the default) logs the user "local-user" in with what was asked for.
    static void SetLoginAccepted(bool accepted);
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> done);
    static std::string UserId();
    static std::vector<std::string> GrantedPermissions();
    static void GraphRequest(const std::string& path);

    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AnalyticsParams& params);

    static int InitCalls();
};

}  // namespace gatehold::platform
