#pragma once
// Stand-in of Firebase Remote Config. The server's values come from a JSON file of our own:
//
//   {"fetch": "success", "values": {"free_inter_type": "2", "game_config": {"ENABLE_INTER": true}}}
//
// "fetch" is the outcome every fetch of the run has: "success" (the default), "throttled",
// "failed" or "pending"; "throttleSeconds" (default 3600) is how long a throttled answer holds
// the fetches off. A value is text; a number or a bool stands for its JSON text, an object or
// a list for its compact JSON text. Without a server file every fetch fails.
//
// A fetch completes on a worker thread. A successful one holds the server's values as fetched;
// Activate makes them the active ones. A value reads as the active value, else the in-app
// default, else empty text.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "platform/services/FirebaseApp.h"

namespace gatehold::platform {

enum class RemoteFetchOutcome { Success, Throttled, Failed, Pending };
enum class RemoteLastFetchStatus { Success, Failure, Pending };
enum class RemoteFetchFailureReason { Invalid, Throttled, Error };

struct RemoteConfigInfo {
    RemoteLastFetchStatus lastFetchStatus = RemoteLastFetchStatus::Pending;
    RemoteFetchFailureReason lastFetchFailureReason = RemoteFetchFailureReason::Invalid;
    DateTime fetchTime;
    DateTime throttledEndTime;
};

class FirebaseRemoteConfig {
public:
    FirebaseRemoteConfig() = delete;

    // Reads the server file; false with the reason in `error` when it cannot be read or is not
    // of the form above (the server then keeps no values and fetches fail).
    static bool LoadServerFile(const std::string& path, std::string& error);
    static void SetServerValues(std::map<std::string, std::string> values);
    static void SetFetchOutcome(RemoteFetchOutcome outcome);
    static void SetThrottleSeconds(double seconds);

    static void SetDefaults(const std::map<std::string, std::string>& defaults);
    // `done` runs on a worker thread before this returns.
    static void FetchAsync(TimeSpan cacheExpiration, std::function<void(const FirebaseTask&)> done);
    // True when fetched values became active.
    static bool Activate();
    static std::string GetValue(const std::string& key);
    static RemoteConfigInfo Info();

    // What it was asked.
    static int FetchCount();
    static std::optional<TimeSpan> LastCacheExpiration();
    static std::map<std::string, std::string> Defaults();
};

std::optional<RemoteFetchOutcome> ParseRemoteFetchOutcome(const std::string& text);

}  // namespace gatehold::platform
