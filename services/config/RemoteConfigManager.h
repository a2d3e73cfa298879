#pragma once
// The values a server may change after release. Each key has a built-in default; the remote
// configuration is fetched once per start when the cloud services are there, and a successful
// fetch is copied into the preference store, where it serves this run and the later ones. A key
// a successful fetch lacks is stored as its built-in default, except the two version keys
// ("force_update", "latest_version"), which keep the value they had.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "platform/services/FirebaseApp.h"

namespace gatehold {

class RemoteConfigManager : public SingletonMono<RemoteConfigManager> {
    GATEHOLD_TYPE(RemoteConfigManager)
public:
    enum class REMOTE_CONFIG_TYPE { FIREBASE = 0 };

    static constexpr const char* FORCE_UPDATE = "force_update";
    static constexpr const char* LATEST_VERSION = "latest_version";
    static constexpr const char* GAME_CONFIG = "game_config";
    static constexpr const char* FREE_INTER_CNT = "free_inter_cnt";
    static constexpr const char* FREE_INTER_TYPE = "free_inter_type";
    static constexpr const char* FREE_INTER_TIME = "free_inter_time";
    static constexpr const char* FREE_INTER_LEVEL = "free_inter_level";

    struct REMOTE_DEFINES {
        // Key to its built-in default text.
        static const std::map<std::string, std::string>& DEFAULT_VALUE();
    };
    // The keys in the order a successful fetch copies them.
    static const std::vector<std::string>& CopiedKeys();

    // The answer cached by a fetch is this old at most.
    static constexpr int64_t kCacheExpiryHours = 12;

    bool isFirebaseInitialized = false;
    bool isFirebaseFetched = false;
    // Run after a successful fetch, when set.
    static inline std::function<void()> loadRemoteConfigDoneCallback;

    // The stored text of the key, else its default. Throws std::out_of_range for a key outside
    // the defaults table.
    static std::string GetConfig(const std::string& key, REMOTE_CONFIG_TYPE type = REMOTE_CONFIG_TYPE::FIREBASE);
    // Typed readers: an empty or unparsable stored text reads as the key's default.
    static int64_t GetConfigInt(const std::string& key);
    static bool GetConfigBool(const std::string& key);
    // The stored text when it is a JSON object, else the default's.
    static std::string GetConfigJsonObject(const std::string& key);

    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(const platform::FirebaseTask& task);
    using Value = std::variant<std::string, int64_t, double, bool>;
    // The activated value as "string", "long", "double" or "bool"; any other type name gives text.
    static Value GetDataByKey(const std::string& key, const std::string& typeName);
    static void SetConfigToLocal(const std::string& key, const std::string& value,
                                 REMOTE_CONFIG_TYPE type = REMOTE_CONFIG_TYPE::FIREBASE);
    static void SaveConfigToLocal();
    void ValidateForceUpdate();

private:
    // The text a reader should take: the stored one unless it is empty.
    static std::string EffectiveConfig(const std::string& key);
    // Whether a key the server withdraws keeps the value in force rather than the built-in one.
    static bool KeepsLastFetchedValue(const std::string& key);
    bool fetchStarted_ = false;
};

}  // namespace gatehold
