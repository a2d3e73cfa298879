// The native-ads gate: the remote switches merged at every read, the player's ad removal and
// match count, and what it hands to the ads service.
#include "services/ads/NativeAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/UserProperty.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "platform/Preferences.h"
#include "services/AdsManager.h"
#include "services/config/RemoteConfigManager.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

// The stats behind ad removal and the match count. All start at 0, so a new player has ads and no
// finished match.
constexpr const char* kStats = R"({"userData": {"id": 1, "name": "Player", "stats": [
    {"id": 16, "name": "Remove Ads", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
    {"id": 10, "name": "Win Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
    {"id": 11, "name": "Lose Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}]}})";

// Records the names of the calls the gate forwards to the ads service, so that a test can tell a
// request the gate stopped from one it passed on.
class NativeAdsTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Fresh();
    }
    // A new process over the same folders, the gate watched from its first call.
    void Fresh() {
        Restart();
        test::Put(config_ / "GameAssets/GameDefinitionAsset.json", kStats);
        GameDefinitionAsset::Reload();
        calls_.clear();
        // Each test is a fixture object of its own, so the hook is set again for each one and
        // writes to that object's list.
        NativeAds::forwarded = [this](const std::string& call) { calls_.push_back(call); };
    }
    static void GameConfig(const std::string& text) {
        // Stores the raw text only. The gate reads it at its next question, so no reload is needed
        // after a change.
        platform::Preferences::SetString(RemoteConfigManager::GAME_CONFIG, text);
    }
    // The gate's match count is wins and losses together, so the cases can reach the same count in
    // different ways.
    static void Player(int removeAds, int wins, int losses) {
        UserProperty::SetRemoveAds(StatValue(removeAds));
        UserProperty::SetWinCount(StatValue(wins));
        UserProperty::SetLoseCount(StatValue(losses));
    }
    // The callback's answers of one call of each native operation, in the order load, show, hide.
    std::vector<bool> NativeAnswers() {
        // The list is returned right after the three calls, so the gate has to answer during each
        // call and not in a later frame.
        std::vector<bool> answers;
        auto note = [&answers](bool shown) { answers.push_back(shown); };
        NativeAds::CheckAndLoadNativeBig(note);
        NativeAds::CheckAndShowNativeBig(note);
        NativeAds::CheckAndHideNativeBig(note);
        return answers;
    }
    std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

TEST_F(NativeAdsTest, TheSwitchesAdRemovalAndMatchCountDecideEachKind) {
    struct Case {
        const char* what;
        const char* gameConfig;
        int removeAds, wins, losses;
        bool inter, native;
    };
    // Interstitials need more than one finished match: 1 win and 0 losses is too few, while 1 and
    // 1 or 0 and 2 are enough. Native ads ignore the match count. Any of the non-zero removal
    // values used here, 1 or 2, turns both kinds off.
    const std::vector<Case> cases = {
        {"shipped switches", "{}", 0, 5, 5, false, false},
        {"interstitials on, no match yet", R"({"ENABLE_INTER": true})", 0, 0, 0, false, false},
        {"interstitials on, after the first match", R"({"ENABLE_INTER": true})", 0, 1, 0, false, false},
        {"interstitials on, after two matches", R"({"ENABLE_INTER": true})", 0, 1, 1, true, false},
        {"interstitials on, two losses", R"({"ENABLE_INTER": true})", 0, 0, 2, true, false},
        {"interstitials on, ads removed", R"({"ENABLE_INTER": true})", 1, 3, 3, false, false},
        {"native on, no match yet", R"({"ENABLE_NATIVE": true})", 0, 0, 0, false, true},
        {"native on, ads removed", R"({"ENABLE_NATIVE": true})", 1, 0, 0, false, false},
        {"both on, ads removed with another value", R"({"ENABLE_INTER": true, "ENABLE_NATIVE": true})", 2, 2, 0, false, false},
        {"both on, after two matches", R"({"ENABLE_INTER": true, "ENABLE_NATIVE": true})", 0, 2, 0, true, true},
        {"both off", R"({"ENABLE_INTER": false, "ENABLE_NATIVE": false})", 0, 2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new run the switches of the case before would stay on, because a text that
        // does not name a switch keeps its last value.
        Fresh();
        GameConfig(c.gameConfig);
        Player(c.removeAds, c.wins, c.losses);
        EXPECT_EQ(NativeAds::ShouldShowInter(), c.inter);
        EXPECT_EQ(NativeAds::ShouldShowNative(), c.native);

        NativeAds::CheckAndShowInter();
        EXPECT_EQ(calls_, c.inter ? Calls{"ShowInterstitial"} : Calls{}) << "the interstitial goes through the pacing";
        calls_.clear();
        // All three operations give the same answer, the hide included, since nothing changes
        // between them. The callback is answered even when the gate is closed and no call goes
        // out.
        EXPECT_EQ(NativeAnswers(), std::vector<bool>(3, c.native));
        const Calls native{"LoadNativeAds", "ShowNativeAds", "HideNativeAds"};
        EXPECT_EQ(calls_, c.native ? native : Calls{});
    }
}

TEST_F(NativeAdsTest, EachReadMergesTheRemoteTextIntoTheLastValues) {
    // The steps depend on their order, as each starts from the values the one before left. Native
    // is turned on in the second step and survives "{}", text that is not JSON, an array and an
    // empty text. A switch with a value of the wrong type keeps its old value with a warning,
    // while the other switch in the same text is still applied.
    struct Step {
        const char* text;
        bool inter, native;
        bool warned;
    };
    // One run: each step's text is stored, then read.
    const std::vector<Step> steps = {
        {"{}", false, false, false},
        {R"({"ENABLE_NATIVE": true})", false, true, false},
        {"{}", false, true, false},
        {R"({"ENABLE_INTER": true})", true, true, false},
        {"not json", true, true, true},
        {R"(["ENABLE_INTER", false])", true, true, true},
        {"", true, true, false},
        {R"({"ENABLE_INTER": "no", "ENABLE_NATIVE": false})", true, false, true},
        {R"({"ENABLE_INTER": false, "other": 1})", false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        GameConfig(step.text);
        // A new recorder for each step, so that a warning counts only for the read that caused it.
        test::LogRecorder log;
        const NativeAds::RemoteGameConfig& config = NativeAds::GetGameConfig();
        EXPECT_EQ(config.ENABLE_INTER, step.inter);
        EXPECT_EQ(config.ENABLE_NATIVE, step.native);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning, "game_config") > 0, step.warned);
    }
    GameConfig(R"({"ENABLE_NATIVE": true})");
    ASSERT_TRUE(NativeAds::GetGameConfig().ENABLE_NATIVE);
    // The stored text outlives the restart. If it still turned native on, the new run would read
    // it again and the values kept in memory would not be tested.
    GameConfig("{}");
    Restart();
    EXPECT_FALSE(NativeAds::GetGameConfig().ENABLE_NATIVE) << "a new run starts from both switches off";
}

TEST_F(NativeAdsTest, AShownNativeAdIsHiddenWithItsDialogWhateverTheSwitchesSayByThen) {
    struct Case {
        const char* what;
        // An empty object leaves the switch on, so in the second case the ad removal alone closes
        // the gate.
        const char* turnOff;  // stored between the show and the hide
        int removeAdsThen;
    };
    const std::vector<Case> cases = {
        {"the remote switch turned off", R"({"ENABLE_NATIVE": false})", 0},
        {"ads removed meanwhile", "{}", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        GameConfig(R"({"ENABLE_NATIVE": true})");
        Player(0, 0, 0);
        NativeAds::CheckAndShowNativeBig();
        // The hide below depends on this flag and not on the gate, which is closed by then. Were
        // the hide gated like the show, the ad would stay on screen after its dialog had gone.
        ASSERT_TRUE(NativeAds::NativeShown());
        GameConfig(c.turnOff);
        UserProperty::SetRemoveAds(StatValue(c.removeAdsThen));
        std::vector<bool> answers;
        NativeAds::CheckAndHideNativeBig([&answers](bool shown) { answers.push_back(shown); });
        EXPECT_EQ(calls_, (Calls{"ShowNativeAds", "HideNativeAds"}));
        EXPECT_EQ(answers, std::vector<bool>{false}) << "the dialog goes back to its plain layout";
        EXPECT_FALSE(NativeAds::NativeShown());
        calls_.clear();
        // The first hide cleared the flag and the gate is still closed, so a second hide has
        // nothing to forward.
        NativeAds::CheckAndHideNativeBig();
        EXPECT_EQ(calls_, Calls{}) << "only the ad that was shown is hidden";
    }

    SCOPED_TRACE("ads removed from the start");
    Fresh();
    GameConfig(R"({"ENABLE_NATIVE": true})");
    // The contrast to the cases above: with ads removed before any show, no native ad is up, and
    // the hide stays silent too.
    Player(1, 0, 0);
    EXPECT_EQ(NativeAnswers(), std::vector<bool>(3, false));
    NativeAds::CheckAndLoadNativeBig();
    EXPECT_EQ(calls_, Calls{}) << "no native call at all, the hide included";
}

TEST_F(NativeAdsTest, ANewMatchClearsTheRewardedFlag) {
    AdsManager* ads = AdsManager::Ins();
    // Raised first, so that the reset has something to clear.
    ads->SetHasShowRewardAdsThisTime(true);
    NativeAds::ResetAdsCounterOnNewMatch();
    EXPECT_FALSE(ads->HasShowRewardAdsThisTime());
    EXPECT_EQ(calls_, Calls{}) << "whatever the switches say";
}

}  // namespace
}  // namespace gatehold
