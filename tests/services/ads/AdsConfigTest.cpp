/*
 * Checks the third-party settings from three sources: the defaults of a freshly constructed
 * object, JSON written into the test's config folder, and the shipped config folder. For the two
 * file sources the order is fixed: put the file or root in place, call Reload, then fetch the
 * object with Ins, which is tested for null before use. The tests then look up networks and weight
 * rows, or compare the list of problems from Validate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/config/ThirdPartyConfig.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using Network = AdsManager::AdsNetwork;

// Builds on the services fixture rather than the ads one, because these tests read settings and
// never start the ads.
class AdsConfigTest : public test::ServicesFixture {};

TEST_F(AdsConfigTest, BuiltInDefaultsHoldNoNetworkAndFourWeightRows) {
    // Constructed directly, without Reload, so the values come from the code and not from a file.
    const ThirdPartyConfig defaults;
    const AdsConfig& ads = defaults.adsConfig;
    EXPECT_TRUE(ads.adsNetworkConfigs.empty());
    EXPECT_EQ(ads.FindAdsNetworkConfig(Network::IRONSRC), nullptr);
    std::vector<std::string> rows;
    for (const auto& row : ads.interstitialActiveConfig.adsActiveConfigs) rows.push_back(row.ToString());
    // ToString gives network and weight joined by a bar. A weight row does not mean the network is
    // configured: IRONSRC has weight 4 here, while its network lookup above returns null.
    EXPECT_EQ(rows, (std::vector<std::string>{"ADMOB|1", "ENGINE_ADS|2", "APPLOVIN|3", "IRONSRC|4"}));
    EXPECT_EQ(ads.extraWeightPerShown, 150);
    EXPECT_EQ(ads.displayBannerPosition, AdsManager::AdsDisplayBannerPosition::BOTTOM);
    EXPECT_EQ(defaults.pushNotiConfig.hourToPush, 8);
    EXPECT_EQ(defaults.pushNotiConfig.interval, 43'200'000);
    EXPECT_EQ(defaults.pushNotiConfig.maxPush, 14);
    // The placement before the bar is empty and the value defaults to 200. A placement that gives
    // no value therefore adds 200 to its network's weight: 4 + 200 makes the key 204 seen in the
    // display list tests.
    EXPECT_EQ(AdTypeConfig{}.ToString(), "|200");
}

TEST_F(AdsConfigTest, LookupsAnswerTheFirstEntryOfANetwork) {
    // IRONSRC appears twice as a network and ADMOB twice as a weight row, to show how duplicates
    // resolve. ADMOB has no network entry, and IRONSRC no native row, to show a miss.
    test::Put(config_ / "GameAssets/ThirdPartyConfig.json", R"({"adsConfig": {
        "adsNetworkConfigs": [
          {"id": 1, "adsNetwork": "IRONSRC", "android": {"sdkKey": "first", "interstitials": [{"placement": "P", "value": 5}]}},
          {"id": 2, "adsNetwork": "IRONSRC", "android": {"sdkKey": "second"}}],
        "nativeActiveConfig": {"adsActiveConfigs": [{"adsNetwork": "ADMOB", "value": 9}, {"adsNetwork": "ADMOB", "value": 1}]}}})");
    ThirdPartyConfig::Reload();
    const auto* config = ThirdPartyConfig::Ins();
    ASSERT_NE(config, nullptr) << ThirdPartyConfig::LastFailure();
    const auto* ironsrc = config->adsConfig.FindAdsNetworkConfig(Network::IRONSRC);
    ASSERT_NE(ironsrc, nullptr);
    EXPECT_EQ(ironsrc->android.sdkKey, "first");
    // The value given in the file, 5, replaces the default of 200.
    EXPECT_EQ(ironsrc->android.interstitials.at(0).ToString(), "P|5");
    // Networks and weight rows are searched separately, so ADMOB is null here although the native
    // rows contain it. A miss is a null pointer, which callers must check.
    EXPECT_EQ(config->adsConfig.FindAdsNetworkConfig(Network::ADMOB), nullptr);
    const auto* admob = config->adsConfig.nativeActiveConfig.FindAdsNetworkConfig(Network::ADMOB);
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(admob->value, 9);
    EXPECT_EQ(config->adsConfig.nativeActiveConfig.FindAdsNetworkConfig(Network::IRONSRC), nullptr);
}

TEST_F(AdsConfigTest, TheShippedSettingsHoldWhatTheAdsStartNeeds) {
    // The root must change before Reload, which would otherwise read the test's own folder.
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    ThirdPartyConfig::Reload();
    const auto* config = ThirdPartyConfig::Ins();
    ASSERT_NE(config, nullptr) << ThirdPartyConfig::LastFailure();
    const auto* ironsrc = config->adsConfig.FindAdsNetworkConfig(Network::IRONSRC);
    const auto* admob = config->adsConfig.FindAdsNetworkConfig(Network::ADMOB);
    // An ASSERT, because both pointers are dereferenced below and the test has to stop if either
    // is null.
    ASSERT_TRUE(ironsrc && admob);
    // Fails if even one of the three lists is empty, since the network needs a placement of each
    // kind.
    EXPECT_FALSE(ironsrc->android.interstitials.empty() || ironsrc->android.rewards.empty() ||
                 ironsrc->android.banners.empty());
    EXPECT_FALSE(admob->android.natives.empty());
    EXPECT_NE(config->adsConfig.interstitialActiveConfig.FindAdsNetworkConfig(Network::IRONSRC), nullptr);
    EXPECT_NE(config->adsConfig.nativeActiveConfig.FindAdsNetworkConfig(Network::ADMOB), nullptr);
    EXPECT_FALSE(config->pushNotiConfig.contents.empty());
}

// The content check refuses settings the ads' start cannot work with, naming the entry and field.
TEST_F(AdsConfigTest, TheCheckRefusesAGapInWhatTheNetworksNeed) {
    // A complete entry for each network, spliced into the cases below so that each case shows just
    // its own gap.
    const std::string ironsrc = R"({"id": 1, "name": "Ads", "adsNetwork": "IRONSRC", "android": {"sdkKey": "k",
        "interstitials": [{"placement": "I"}], "rewards": [{"placement": "R"}], "banners": [{"placement": "B"}]}})";
    const std::string admob = R"({"id": 2, "name": "Native", "adsNetwork": "ADMOB", "android": {"sdkKey": "n", "natives": [{"placement": "N"}]}})";
    struct Case {
        const char* what;
        std::string adsConfig;
        // The exact messages in the order Validate gives them; an empty list means the settings
        // are accepted.
        std::vector<std::string> problems;
    };
    const std::string file = "GameAssets/ThirdPartyConfig.json: ";
    // The complete case gives no weight rows and still passes, because the built-in rows stay when
    // the file omits them. Rows in the file replace the built-in ones instead of merging, so
    // listing ADMOB alone loses IRONSRC. The third case expects three messages from one entry: the
    // check goes on after the first gap, and it names an entry by index, id and name.
    const std::vector<Case> cases = {
        {"complete", R"({"adsNetworkConfigs": [)" + ironsrc + "," + admob + "]}", {}},
        {"no networks at all", R"({})",
         {file + "adsConfig.adsNetworkConfigs: no IRONSRC entry: the interstitial-and-rewarded network cannot start",
          file + "adsConfig.adsNetworkConfigs: no ADMOB entry: the native network cannot start"}},
        {"no key, no banner, an empty reward placement",
         R"({"adsNetworkConfigs": [{"id": 1, "name": "Ads", "adsNetwork": "IRONSRC", "android": {"interstitials": [{"placement": "I"}],
             "rewards": [{"placement": ""}]}},)" + admob + "]}",
         {file + R"(adsConfig.adsNetworkConfigs[0] (id 1, "Ads").android.sdkKey: empty: the network needs its app key)",
          file + R"(adsConfig.adsNetworkConfigs[0] (id 1, "Ads").android.rewards[0].placement: empty: the reward placement has no id)",
          file + R"(adsConfig.adsNetworkConfigs[0] (id 1, "Ads").android.banners: no banner placement: the network cannot start)"}},
        {"no native placement",
         R"({"adsNetworkConfigs": [)" + ironsrc + R"(, {"id": 2, "name": "Native", "adsNetwork": "ADMOB", "android": {}}]})",
         {file + R"(adsConfig.adsNetworkConfigs[1] (id 2, "Native").android.natives: no native placement: the network cannot start)"}},
        {"no weight rows",
         R"({"adsNetworkConfigs": [)" + ironsrc + "," + admob +
             R"(], "interstitialActiveConfig": {"adsActiveConfigs": [{"adsNetwork": "ADMOB", "value": 1}]},
             "nativeActiveConfig": {"adsActiveConfigs": []}})",
         {file + "adsConfig.interstitialActiveConfig.adsActiveConfigs: no IRONSRC row: the network's ads have no weight",
          file + "adsConfig.nativeActiveConfig.adsActiveConfigs: no ADMOB row: the network's ads have no weight"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Put(config_ / "GameAssets/ThirdPartyConfig.json", R"({"adsConfig": )" + c.adsConfig + "}");
        ThirdPartyConfig::Reload();
        const auto* config = ThirdPartyConfig::Ins();
        // A gap in the content does not stop the settings from loading; it shows up when Validate
        // is called.
        ASSERT_NE(config, nullptr) << ThirdPartyConfig::LastFailure();
        EXPECT_EQ(config->Validate(), c.problems);
    }
}

}  // namespace
}  // namespace gatehold
