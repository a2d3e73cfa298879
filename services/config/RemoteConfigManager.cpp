/*
 * Serves configuration values as text from the preference store, with a built-in table behind it,
 * and refreshes that store from Firebase. InitializeFirebase registers in-app defaults,
 * FetchDataAsync starts the fetch, and FetchComplete, relayed to the main thread, activates the
 * result and copies it key by key into the preferences. The typed readers go through GetConfig, so
 * they see fetched values only after that copy, while GetDataByKey reads Firebase directly. The
 * in-app defaults must be registered before the copy, because keys the server leaves out take
 * their text from them.
 */
#include "services/config/RemoteConfigManager.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/boot/MainThreadDispatcher.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/services/FirebaseRemoteConfig.h"

namespace gatehold {

using platform::FirebaseRemoteConfig;
using platform::Log;
using platform::Preferences;

namespace {
// A callback set by one run (or test) is not left for the next.
const bool kCallbackReset = [] {
    platform::Engine::RegisterReset([] { RemoteConfigManager::loadRemoteConfigDoneCallback = nullptr; });
    return true;
}();

// Accepts only a text that is a number from end to end: "15" gives 15, while "15s", " 15", "+15",
// an empty text and a value beyond 64 bits give nothing, which lets the caller choose the
// fallback.
std::optional<int64_t> ParseInt(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(const std::string& text) {
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    return std::nullopt;
}

bool IsJsonObject(const std::string& text) {
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value instead. Valid JSON of another kind, such as "[]" or "3", fails the object test.
    auto json = nlohmann::json::parse(text, nullptr, false);
    return !json.is_discarded() && json.is_object();
}
}  // namespace

const std::map<std::string, std::string>& RemoteConfigManager::REMOTE_DEFINES::DEFAULT_VALUE() {
    static const std::map<std::string, std::string> kDefaults = {
        {FORCE_UPDATE, "false"},   {LATEST_VERSION, ""},     {GAME_CONFIG, "{}"},      {FREE_INTER_CNT, "-1"},
        {FREE_INTER_TYPE, "1"},    {FREE_INTER_TIME, "15"},  {FREE_INTER_LEVEL, "0"},
    };
    return kDefaults;
}

const std::vector<std::string>& RemoteConfigManager::CopiedKeys() {
    static const std::vector<std::string> kKeys = {LATEST_VERSION,  FORCE_UPDATE,    GAME_CONFIG,     FREE_INTER_CNT,
                                                   FREE_INTER_TYPE, FREE_INTER_TIME, FREE_INTER_LEVEL};
    return kKeys;
}

// The table lookup comes first, so an unknown key throws even if the preference store holds a
// value for it. A stored empty text is returned as it is; only a missing entry gives the default
// here. The type argument has no effect.
std::string RemoteConfigManager::GetConfig(const std::string& key, REMOTE_CONFIG_TYPE) {
    const auto& defaults = REMOTE_DEFINES::DEFAULT_VALUE();
    auto it = defaults.find(key);
    if (it == defaults.end()) throw std::out_of_range("Remote config key not defined: " + key);
    return Preferences::HasKey(key) ? Preferences::GetString(key, it->second) : it->second;
}

bool RemoteConfigManager::KeepsLastFetchedValue(const std::string& key) {
    return key == FORCE_UPDATE || key == LATEST_VERSION;
}

// Differs from GetConfig in treating a stored empty text like a missing one.
std::string RemoteConfigManager::EffectiveConfig(const std::string& key) {
    std::string value = GetConfig(key);
    return value.empty() ? REMOTE_DEFINES::DEFAULT_VALUE().at(key) : value;
}

int64_t RemoteConfigManager::GetConfigInt(const std::string& key) {
    if (auto value = ParseInt(GetConfig(key))) return *value;
    // GetConfig has already thrown for an unknown key, so at() finds its entry. The final 0 serves
    // keys whose default is no number, such as "false" or the empty latest_version.
    return ParseInt(REMOTE_DEFINES::DEFAULT_VALUE().at(key)).value_or(0);
}

bool RemoteConfigManager::GetConfigBool(const std::string& key) {
    if (auto value = ParseBool(GetConfig(key))) return *value;
    return ParseBool(REMOTE_DEFINES::DEFAULT_VALUE().at(key)).value_or(false);
}

// Whoever parses the result gets an object as long as the key's default is one, as "{}" is for
// game_config.
std::string RemoteConfigManager::GetConfigJsonObject(const std::string& key) {
    std::string value = GetConfig(key);
    return IsJsonObject(value) ? value : REMOTE_DEFINES::DEFAULT_VALUE().at(key);
}

void RemoteConfigManager::InitializeFirebase() {
    // Every key gets an in-app default, so that a key the server leaves out activates as a value
    // rather than as empty text. For the two version keys that is the value in force (an earlier
    // run's fetch, else the built-in one): the version check goes on as last told while the server
    // says nothing. A pacing or ads value the server withdraws goes back to its built-in default.
    std::map<std::string, std::string> defaults;
    // With "1.4" stored for latest_version and "30" for free_inter_time, the defaults passed on
    // are "1.4" and the built-in "15".
    for (const auto& [key, value] : REMOTE_DEFINES::DEFAULT_VALUE())
        defaults[key] = KeepsLastFetchedValue(key) ? EffectiveConfig(key) : value;
    FirebaseRemoteConfig::SetDefaults(defaults);
    Log::Info("RemoteConfig configured and ready!");
    isFirebaseInitialized = true;
}

void RemoteConfigManager::FetchDataAsync() {
    // The flag is not cleared when a fetch fails, so this object makes one attempt in its
    // lifetime.
    if (fetchStarted_) return;
    fetchStarted_ = true;
    Log::Info("Fetching data...");
    platform::Ref<RemoteConfigManager> self(this);
    // The fetch finishes off the main thread, which alone writes the preference store.
    FirebaseRemoteConfig::FetchAsync(platform::TimeSpan::FromHours(kCacheExpiryHours),
                                     MainThreadDispatcher::Relay<platform::FirebaseTask>([self](const platform::FirebaseTask& task) {
                                         // The manager may be gone by the time the relayed result
                                         // arrives; the Ref test drops the result then.
                                         if (self) self->FetchComplete(task);
                                     }));
}

// The task only selects the first log line. What happens to the values depends on the last fetch
// status that Firebase reports.
void RemoteConfigManager::FetchComplete(const platform::FirebaseTask& task) {
    if (task.IsCanceled())
        Log::Info("Fetch canceled.");
    else if (task.IsFaulted())
        Log::Info("Fetch encountered an error.");
    else if (task.IsCompleted())
        Log::Info("Fetch completed successfully!");

    const auto info = FirebaseRemoteConfig::Info();
    switch (info.lastFetchStatus) {
        case platform::RemoteLastFetchStatus::Success: {
            // Activation has to precede the copy below, since GetValue reads the activated values.
            FirebaseRemoteConfig::Activate();
            Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToRoundTripString() + ").");
            isFirebaseFetched = true;
            for (const std::string& key : CopiedKeys()) SetConfigToLocal(key, FirebaseRemoteConfig::GetValue(key));
            // The callback runs from a local copy, so it may replace or clear the static one while
            // running. By then the new values are readable through GetConfig, and preferences it
            // sets itself are included in the save that follows.
            auto callback = loadRemoteConfigDoneCallback;
            if (callback) callback();
            SaveConfigToLocal();
            break;
        }
        case platform::RemoteLastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::RemoteFetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + info.throttledEndTime.ToRoundTripString());
            else if (info.lastFetchFailureReason == platform::RemoteFetchFailureReason::Error)
                Log::Info("Fetch failed for unknown reason");
            break;
        case platform::RemoteLastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
    // Runs after every outcome: when the fetch brought nothing, the check uses the values stored
    // by an earlier run or the defaults.
    ValidateForceUpdate();
}

// Unlike the typed readers, a text that does not parse gives 0, 0.0 or false here, not the key's
// built-in default.
RemoteConfigManager::Value RemoteConfigManager::GetDataByKey(const std::string& key, const std::string& typeName) {
    const std::string text = FirebaseRemoteConfig::GetValue(key);
    if (typeName == "long") return ParseInt(text).value_or(0);
    if (typeName == "double") {
        try {
            size_t used = 0;
            const double value = std::stod(text, &used);
            // stod stops at the first character it cannot use, so the count shows whether anything
            // was left over: "1.5x" uses 3 of 4 characters and gives 0.0.
            return used == text.size() ? value : 0.0;
        } catch (const std::exception&) {
            return 0.0;
        }
    }
    if (typeName == "bool") return ParseBool(text).value_or(false);
    return text;
}

void RemoteConfigManager::SetConfigToLocal(const std::string& key, const std::string& value, REMOTE_CONFIG_TYPE) {
    Preferences::SetString(key, value);
}

void RemoteConfigManager::SaveConfigToLocal() { Preferences::Save(); }

void RemoteConfigManager::ValidateForceUpdate() {
    const std::string version = platform::Application::Version();
    const bool forceUpdate = GetConfigBool(FORCE_UPDATE);
    const std::string latest = GetConfig(LATEST_VERSION);
    Log::Info("App version: " + version + ", force_update: " + (forceUpdate ? "true" : "false") +
              ", latest_version: " + latest);
    // The versions are compared as text for equality, not for order. An empty latest_version, the
    // built-in default, demands nothing even with force_update on.
    if (forceUpdate && !latest.empty() && latest != version)
        Log::Error("Force update required: the app version " + version + " is not the latest " + latest);
}

}  // namespace gatehold
