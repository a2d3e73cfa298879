/*
 * Plays a remote configuration server: values move from server to fetched by a successful
 * FetchAsync, then to active by Activate, and GetValue reads active before defaults. The server
 * side comes from LoadServerFile or SetServerValues, and until one of them succeeds each fetch
 * fails. All of it lives in one RemoteConfigState guarded by Lock(), because the fetch does its
 * work on a worker thread.
 */
#include "platform/services/FirebaseRemoteConfig.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/WallClock.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/services/WorkerThread.h"

namespace gatehold::platform {

namespace {
struct RemoteConfigState {
    // Kept apart from the map, so a server with no values still counts as present and can be
    // fetched from.
    bool hasServer = false;
    std::map<std::string, std::string> server;
    RemoteFetchOutcome outcome = RemoteFetchOutcome::Success;
    double throttleSeconds = 3600;
    std::map<std::string, std::string> defaults;
    // Holds a fetched set until Activate takes it; nullopt means nothing is waiting, which differs
    // from an empty set.
    std::optional<std::map<std::string, std::string>> fetched;
    std::map<std::string, std::string> active;
    RemoteConfigInfo info;
    int fetchCount = 0;
    std::optional<TimeSpan> lastExpiration;
};
// The fetch's worker thread reads and writes the state too.
std::mutex& Lock() {
    // A std::mutex is not recursive: code holding it must not call another method that takes it.
    static std::mutex lock;
    return lock;
}
RemoteConfigState& State() { return EngineScopedState<RemoteConfigState>(); }

std::string ValueText(const nlohmann::json& value) {
    // Strings are taken without the quotes dump() would add; other kinds become their JSON text,
    // so 5 gives "5" and true gives "true".
    return value.is_string() ? value.get<std::string>() : value.dump();
}
}  // namespace

std::optional<RemoteFetchOutcome> ParseRemoteFetchOutcome(const std::string& text) {
    if (text == "success") return RemoteFetchOutcome::Success;
    if (text == "throttled") return RemoteFetchOutcome::Throttled;
    if (text == "failed") return RemoteFetchOutcome::Failed;
    if (text == "pending") return RemoteFetchOutcome::Pending;
    return std::nullopt;
}

bool FirebaseRemoteConfig::LoadServerFile(const std::string& path, std::string& error) {
    auto bytes = FileSystem::ReadFile(path);
    if (!bytes) {
        error = "cannot read " + path;
        return false;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which is checked
    // next.
    auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    // Everything is gathered in locals and stored only after the whole file has passed, so a
    // rejected file leaves the earlier state intact. A member left out takes these starting
    // values, replacing what a setter chose before.
    std::map<std::string, std::string> values;
    RemoteFetchOutcome outcome = RemoteFetchOutcome::Success;
    double throttle = 3600;
    for (const auto& [member, value] : json.items()) {
        if (member == "values") {
            if (!value.is_object()) {
                error = path + ": \"values\" must be an object of key to value";
                return false;
            }
            for (const auto& [key, v] : value.items()) {
                // Refused because ValueText would otherwise turn it into the text "null".
                if (v.is_null()) {
                    error = path + ": the value of \"" + key + "\" is null";
                    return false;
                }
                values[key] = ValueText(v);
            }
        } else if (member == "fetch") {
            // A value that is not a string takes the same error path as an unknown word.
            auto parsed = value.is_string() ? ParseRemoteFetchOutcome(value.get<std::string>()) : std::nullopt;
            if (!parsed) {
                error = path + ": \"fetch\" must be one of success, throttled, failed, pending";
                return false;
            }
            outcome = *parsed;
        } else if (member == "throttleSeconds") {
            // Both ends are allowed: 0 and 10000000 pass, -1 does not.
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1e7) {
                error = path + ": \"throttleSeconds\" must be a number of seconds from 0 to 10000000";
                return false;
            }
            throttle = value.get<double>();
        } else {
            // Unknown members are errors, so a misspelt "fetch" is reported and not silently
            // replaced by the success default.
            error = path + ": unknown member \"" + member + "\"";
            return false;
        }
    }
    std::lock_guard guard(Lock());
    auto& s = State();
    s.hasServer = true;
    s.server = std::move(values);
    s.outcome = outcome;
    s.throttleSeconds = throttle;
    return true;
}

void FirebaseRemoteConfig::SetServerValues(std::map<std::string, std::string> values) {
    std::lock_guard guard(Lock());
    // An outcome set by SetFetchOutcome has no effect on fetches until this flag is true.
    State().hasServer = true;
    State().server = std::move(values);
}

void FirebaseRemoteConfig::SetFetchOutcome(RemoteFetchOutcome outcome) {
    std::lock_guard guard(Lock());
    State().outcome = outcome;
}

void FirebaseRemoteConfig::SetThrottleSeconds(double seconds) {
    std::lock_guard guard(Lock());
    State().throttleSeconds = seconds;
}

void FirebaseRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard guard(Lock());
    State().defaults = defaults;
}

void FirebaseRemoteConfig::FetchAsync(TimeSpan cacheExpiration, std::function<void(const FirebaseTask&)> done) {
    const DateTime now = WallClock::Current()->UtcNow();
    {
        std::lock_guard guard(Lock());
        ++State().fetchCount;
        // Only remembered for LastCacheExpiration: no fetch is skipped because an earlier one is
        // still recent.
        State().lastExpiration = cacheExpiration;
    }
    // The lock is released before this call, since the job takes the same mutex and the caller
    // waits for it to end.
    RunOnWorkerThread([now, done = std::move(done)] {
        FirebaseTask task;
        {
            std::lock_guard guard(Lock());
            auto& s = State();
            const RemoteFetchOutcome outcome = s.hasServer ? s.outcome : RemoteFetchOutcome::Failed;
            switch (outcome) {
                case RemoteFetchOutcome::Success:
                    // Copied, so the server can be fetched again. A set fetched earlier but not
                    // activated is replaced, and GetValue sees no change until Activate.
                    s.fetched = s.server;
                    s.info.lastFetchStatus = RemoteLastFetchStatus::Success;
                    s.info.fetchTime = now;
                    break;
                case RemoteFetchOutcome::Throttled:
                    s.info.lastFetchStatus = RemoteLastFetchStatus::Failure;
                    s.info.lastFetchFailureReason = RemoteFetchFailureReason::Throttled;
                    // With the default 3600 seconds, a fetch at 12:00:00 reports 13:00:00. The
                    // time is only reported; the next fetch again follows the chosen outcome.
                    s.info.throttledEndTime = now.AddSeconds(s.throttleSeconds);
                    task.state = FirebaseTask::State::Faulted;
                    task.errors.push_back({true, "Throttled", "fetch throttled"});
                    break;
                // Like a throttled fetch, this leaves s.fetched alone, so a set from an earlier
                // success can still be activated.
                case RemoteFetchOutcome::Failed:
                    s.info.lastFetchStatus = RemoteLastFetchStatus::Failure;
                    s.info.lastFetchFailureReason = RemoteFetchFailureReason::Error;
                    task.state = FirebaseTask::State::Faulted;
                    task.errors.push_back({true, "Error", s.hasServer ? "fetch failed" : "no server values"});
                    break;
                case RemoteFetchOutcome::Pending:
                    // The task keeps its default Completed state and done still runs; the pending
                    // status shows only through Info().
                    s.info.lastFetchStatus = RemoteLastFetchStatus::Pending;
                    break;
            }
        }
        // Called after the lock is released, so the callback can itself call Activate, GetValue or
        // Info without deadlocking.
        if (done) done(task);
    });
}

bool FirebaseRemoteConfig::Activate() {
    std::lock_guard guard(Lock());
    auto& s = State();
    if (!s.fetched) return false;
    // Replaces the whole active set without merging: if "a" was active and the fetched set holds
    // only "b", GetValue("a") falls back to the defaults.
    s.active = std::move(*s.fetched);
    // Moving out of the map leaves the optional engaged, so it is reset here; a second Activate
    // without a new fetch then returns false.
    s.fetched.reset();
    return true;
}

std::string FirebaseRemoteConfig::GetValue(const std::string& key) {
    std::lock_guard guard(Lock());
    const auto& s = State();
    if (auto it = s.active.find(key); it != s.active.end()) return it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return it->second;
    // An unknown key reads the same as a key whose value is empty.
    return "";
}

RemoteConfigInfo FirebaseRemoteConfig::Info() {
    std::lock_guard guard(Lock());
    return State().info;
}

int FirebaseRemoteConfig::FetchCount() {
    std::lock_guard guard(Lock());
    return State().fetchCount;
}

std::optional<TimeSpan> FirebaseRemoteConfig::LastCacheExpiration() {
    std::lock_guard guard(Lock());
    // Stays nullopt until the first FetchAsync.
    return State().lastExpiration;
}

std::map<std::string, std::string> FirebaseRemoteConfig::Defaults() {
    std::lock_guard guard(Lock());
    return State().defaults;
}

}  // namespace gatehold::platform
