/*
 * Runs the remote config manager through whole fetch cycles and checks what reaches the preference
 * store and what the readers return from it. A test first sets stored or served values, since
 * registering defaults reads the store, then initializes, asks for the fetch and lets a frame pass
 * before it looks at the results. Preferences carry values from one run to the next, and Restart()
 * marks the border between runs. Log lines show the version check, which runs after failed fetches
 * too.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Preferences.h"
#include "platform/services/FirebaseRemoteConfig.h"
#include "services/config/RemoteConfigManager.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using platform::FirebaseRemoteConfig;
using platform::Preferences;
using platform::RemoteFetchOutcome;
using RC = RemoteConfigManager;

class RemoteConfigManagerTest : public test::ServicesFixture {
protected:
    // The defaults given and the fetch asked for, then the frame that hands its completion over.
    void InitializeAndFetch() {
        auto* remote = RC::Ins();
        remote->InitializeFirebase();
        remote->FetchDataAsync();
        Frames(1);
    }
    // Absent keys are left out instead of read as empty, so an empty map means nothing was
    // written, while a key stored as "" still appears.
    static std::map<std::string, std::string> Stored() {
        std::map<std::string, std::string> out;
        for (const auto& key : RC::CopiedKeys())
            if (Preferences::HasKey(key)) out[key] = Preferences::GetString(key);
        return out;
    }
};

TEST_F(RemoteConfigManagerTest, EveryKeyReadsItsBuiltInDefaultUntilAFetchStoresOne) {
    const std::map<std::string, std::string> expected = {
        {"force_update", "false"},  {"latest_version", ""},     {"game_config", "{}"},    {"free_inter_cnt", "-1"},
        {"free_inter_type", "1"},   {"free_inter_time", "15"},  {"free_inter_level", "0"},
    };
    // The whole map is compared, so a key added, dropped or given another default fails here
    // before the readers are tried.
    EXPECT_EQ(RC::REMOTE_DEFINES::DEFAULT_VALUE(), expected);
    for (const auto& [key, value] : expected) EXPECT_EQ(RC::GetConfig(key), value) << key;
    // An unknown key throws instead of giving an empty string, so a misspelt key can't pass for an
    // unset one.
    EXPECT_THROW(RC::GetConfig("free_inter_typo"), std::out_of_range);
}

TEST_F(RemoteConfigManagerTest, EveryKeyRegistersADefaultAndOnlyTheVersionKeysTakeAnEarlierFetchAsIt) {
    // Two version keys and two others are stored before initialization, so the registered defaults
    // show which group looks at the store.
    Preferences::SetString("latest_version", "1.2.0");
    Preferences::SetString("force_update", "true");
    Preferences::SetString("free_inter_type", "3");
    Preferences::SetString("game_config", R"({"ENABLE_INTER":true})");
    RC::Ins()->InitializeFirebase();
    auto defaults = FirebaseRemoteConfig::Defaults();
    // The size is checked before the lookups below, because operator[] on a map would insert a
    // missing key and change the count.
    EXPECT_EQ(defaults.size(), 7u);
    EXPECT_EQ(defaults["latest_version"], "1.2.0");
    EXPECT_EQ(defaults["force_update"], "true");
    EXPECT_EQ(defaults["free_inter_type"], "1") << "the built-in default, not the earlier fetch";
    EXPECT_EQ(defaults["game_config"], "{}");
    EXPECT_TRUE(RC::Ins()->isFirebaseInitialized);

    Restart();
    Preferences::SetString("latest_version", "");
    RC::Ins()->InitializeFirebase();
    EXPECT_EQ(FirebaseRemoteConfig::Defaults()["latest_version"], "") << "an empty stored value is the built-in empty one";
}

// A key the server stops sending, on the run after a fetch that had it: the pacing and ads
// values go back to their built-in defaults, the version check goes on as last told.
TEST_F(RemoteConfigManagerTest, AKeyTheServerWithdrawsGoesBackToItsBuiltInDefaultButAVersionKeyKeepsItsValue) {
    struct Case {
        const char* key;
        const char* served;
        const char* afterWithdrawal;
    };
    // Each served value differs from the built-in default, so the first comparison can't pass on
    // defaults alone. Traced for free_inter_time: 30 is served and stored, the next run registers
    // 15 as its default, the fetch finds no server value, and 15 overwrites the 30. For
    // latest_version the stored 0.2.0 is itself registered as the default, so the same steps write
    // 0.2.0 back.
    const Case cases[] = {
        {"force_update", "true", "true"},
        {"latest_version", "0.2.0", "0.2.0"},
        {"game_config", R"({"ENABLE_INTER":true})", "{}"},
        {"free_inter_cnt", "4", "-1"},
        {"free_inter_type", "2", "1"},
        {"free_inter_time", "30", "15"},
        {"free_inter_level", "5", "0"},
    };
    std::map<std::string, std::string> served;
    for (const Case& c : cases) served[c.key] = c.served;
    FirebaseRemoteConfig::SetServerValues(served);
    InitializeAndFetch();
    EXPECT_EQ(Stored(), served);

    Restart();
    // An empty map is a server that answers without any keys. The fetch succeeds, unlike one where
    // no server values were set at all.
    FirebaseRemoteConfig::SetServerValues({});
    InitializeAndFetch();
    // A failed fetch would leave the old values in the store, and the comparisons below would then
    // say nothing about withdrawal, so the test stops here.
    ASSERT_TRUE(RC::Ins()->isFirebaseFetched);
    for (const Case& c : cases) EXPECT_EQ(RC::GetConfig(c.key), c.afterWithdrawal) << c.key;
    EXPECT_EQ(RC::GetConfigInt("free_inter_time"), 15);
    EXPECT_TRUE(RC::GetConfigBool("force_update"));

    // And the next run reads the same from the store, without a fetch.
    Restart();
    // With the fetch failing, the version keys can only get their values from what the previous
    // run left in the store.
    FirebaseRemoteConfig::SetFetchOutcome(RemoteFetchOutcome::Failed);
    InitializeAndFetch();
    for (const Case& c : cases) EXPECT_EQ(RC::GetConfig(c.key), c.afterWithdrawal) << c.key;
}

TEST_F(RemoteConfigManagerTest, ASuccessfulFetchStoresEveryKeyAndAKeyTheServerLacksKeepsItsDefault) {
    FirebaseRemoteConfig::SetServerValues({{"free_inter_type", "2"}, {"latest_version", "0.2.0"}});
    auto* remote = RC::Ins();
    remote->InitializeFirebase();
    remote->FetchDataAsync();
    // Checked between the request and the frame: neither the flag nor the store may change until
    // the completion is handed over.
    EXPECT_FALSE(remote->isFirebaseFetched) << "the completion waits for the main thread";
    EXPECT_TRUE(Stored().empty());
    Frames(1);
    EXPECT_TRUE(remote->isFirebaseFetched);
    EXPECT_EQ(FirebaseRemoteConfig::LastCacheExpiration(), platform::TimeSpan::FromHours(12));
    // The server sent two of the seven keys. The other five are stored too, with their registered
    // defaults, so a successful fetch rewrites the full set.
    const std::map<std::string, std::string> stored = {
        {"force_update", "false"},  {"latest_version", "0.2.0"}, {"game_config", "{}"},   {"free_inter_cnt", "-1"},
        {"free_inter_type", "2"},   {"free_inter_time", "15"},   {"free_inter_level", "0"},
    };
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(RC::GetConfigInt("free_inter_type"), 2) << "applies at once";
    // Saved, so the next run reads it.
    Preferences::Close();
    Preferences::Open(data_.Path());
    EXPECT_EQ(RC::GetConfig("free_inter_type"), "2");
}

// A way for a fetch to end without new values, paired with the info line it has to log.
struct OutcomeCase {
    RemoteFetchOutcome outcome;
    const char* logLine;
};

TEST_F(RemoteConfigManagerTest, AThrottledFailedOrPendingFetchLeavesTheStoreAsItWasAndStillChecksTheVersion) {
    const std::vector<OutcomeCase> cases = {
        {RemoteFetchOutcome::Throttled, "Fetch throttled until 2026-03-14T11:00:00"},
        {RemoteFetchOutcome::Failed, "Fetch failed for unknown reason"},
        {RemoteFetchOutcome::Pending, "Latest Fetch call still pending."},
    };
    for (const auto& c : cases) {
        Restart();
        // Stored 3, served 9 and built-in 1 all differ, so the value found afterwards tells which
        // source won.
        Preferences::SetString("free_inter_type", "3");
        FirebaseRemoteConfig::SetServerValues({{"free_inter_type", "9"}});
        FirebaseRemoteConfig::SetFetchOutcome(c.outcome);
        // The version line is the same for every outcome, so one left over from the previous round
        // would satisfy the check below.
        log_.lines.clear();
        InitializeAndFetch();
        EXPECT_FALSE(RC::Ins()->isFirebaseFetched) << c.logLine;
        // Comparing the whole map also proves that no default was written for the six other keys.
        EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"free_inter_type", "3"}})) << c.logLine;
        EXPECT_TRUE(log_.Has(platform::LogLevel::Info, c.logLine)) << c.logLine;
        EXPECT_TRUE(log_.Has(platform::LogLevel::Info, "App version: 0.1.0")) << c.logLine;
    }
}

// No server values are set here, and that alone makes the fetch fail and leaves the store empty.
TEST_F(RemoteConfigManagerTest, WithoutAServerEveryFetchFails) {
    InitializeAndFetch();
    EXPECT_FALSE(RC::Ins()->isFirebaseFetched);
    EXPECT_TRUE(Stored().empty());
}

struct ReaderCase {
    const char* stored;
    int64_t asInt;
};

TEST_F(RemoteConfigManagerTest, ReadersTakeTheDefaultForAnEmptyOrUnparsableValue) {
    // The whole text has to be a number: "12s" gives the default 15, not 12. A negative number is
    // a valid value and is kept.
    for (ReaderCase c : {ReaderCase{"30", 30}, ReaderCase{"", 15}, ReaderCase{"abc", 15}, ReaderCase{"12s", 15},
                         ReaderCase{"-4", -4}}) {
        Preferences::SetString("free_inter_time", c.stored);
        EXPECT_EQ(RC::GetConfigInt("free_inter_time"), c.asInt) << '"' << c.stored << '"';
    }
    Preferences::SetString("force_update", "");
    EXPECT_FALSE(RC::GetConfigBool("force_update"));
    Preferences::SetString("force_update", "true");
    EXPECT_TRUE(RC::GetConfigBool("force_update"));
    // "[1,2]" is valid JSON but not an object, so it falls back to "{}" just like broken text.
    for (const char* broken : {"", "not json", "[1,2]"}) {
        Preferences::SetString("game_config", broken);
        EXPECT_EQ(RC::GetConfigJsonObject("game_config"), "{}") << broken;
    }
    Preferences::SetString("game_config", R"({"ENABLE_INTER":true})");
    EXPECT_EQ(RC::GetConfigJsonObject("game_config"), R"({"ENABLE_INTER":true})");
}

TEST_F(RemoteConfigManagerTest, ActivatedValuesReadByTypeName) {
    FirebaseRemoteConfig::SetServerValues({{"free_inter_cnt", "5"}, {"free_inter_time", "2.5"}, {"force_update", "true"}});
    InitializeAndFetch();
    // The type name picks which alternative the returned variant holds, and std::get throws if it
    // is a different one, so these lines check the type as well as the value. A name such as
    // "other" gives the raw string.
    EXPECT_EQ(std::get<int64_t>(RC::GetDataByKey("free_inter_cnt", "long")), 5);
    EXPECT_EQ(std::get<double>(RC::GetDataByKey("free_inter_time", "double")), 2.5);
    EXPECT_TRUE(std::get<bool>(RC::GetDataByKey("force_update", "bool")));
    EXPECT_EQ(std::get<std::string>(RC::GetDataByKey("free_inter_cnt", "other")), "5");
}

TEST_F(RemoteConfigManagerTest, AForcedUpdateToAnotherVersionIsOnlyAnErrorLine) {
    FirebaseRemoteConfig::SetServerValues({{"force_update", "true"}, {"latest_version", "9.0.0"}});
    InitializeAndFetch();
    EXPECT_TRUE(log_.Has(platform::LogLevel::Error, "Force update required"));
    log_.lines.clear();
    // Only the stored version changes, to the app's own 0.1.0, while force_update stays true from
    // the fetch. The missing error line therefore comes from the versions matching, and the check
    // reads the store without a new fetch.
    Preferences::SetString("latest_version", "0.1.0");
    RC::Ins()->ValidateForceUpdate();
    EXPECT_FALSE(log_.Has(platform::LogLevel::Error, "Force update required")) << "already the latest";
}

TEST_F(RemoteConfigManagerTest, TheDoneCallbackRunsAfterASuccessfulFetchOnly) {
    int calls = 0;
    RC::loadRemoteConfigDoneCallback = [&] { ++calls; };
    // Even a server without keys counts as a successful fetch, which is enough to run the
    // callback.
    FirebaseRemoteConfig::SetServerValues({});
    InitializeAndFetch();
    RC::Ins()->FetchDataAsync();
    Frames(1);
    // The callback is static and holds a reference to the local counter, so it has to be cleared
    // before this test returns.
    RC::loadRemoteConfigDoneCallback = nullptr;
    EXPECT_EQ(calls, 1) << "one fetch per run";
}

}  // namespace
}  // namespace gatehold
