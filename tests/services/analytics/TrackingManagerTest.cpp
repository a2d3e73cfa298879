/*
 * Sends facts through TrackingManager and compares, text for text, the lines that reach the
 * GameAnalytics, Facebook, Firebase and Engine logs. The fixture makes the back-ends ready and
 * keeps the manager that the tests use. Each check notes the event count, acts, and reads back
 * just the events after that mark, so earlier traffic does not disturb it. The table cases share
 * one run, and manager state such as the ad network carries over from one to the next. The
 * remaining tests cover start and quit, the clock behind the no-fill reports, and number text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/data/BasicUserData.h"
#include "framework/data/LocalData.h"
#include "matches/cloud/FirebaseManager.h"
#include "platform/engine/Time.h"
#include "services/analytics/FBManager.h"
#include "services/analytics/TrackingManager.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using platform::FirebaseDependencyStatus;

class TrackingManagerTest : public test::ServicesFixture {
protected:
    // Firebase is marked available and FBManager initialised before a fact is sent, because the
    // expected lists hold lines from both. The match number 7 supplies the level for the ad facts,
    // whose senders take none; the currency and match senders are given theirs as an argument.
    void SetUp() override {
        ServicesFixture::SetUp();
        FirebaseManager::Ins()->firebase_dependencyStatus = FirebaseDependencyStatus::Available;
        FBManager::Ins()->Init();
        BasicUserData::Ins()->matchNum = 7;
        tracking_ = TrackingManager::Ins();
    }
    // Points at the singleton and is not owned. It is fetched anew in each SetUp.
    TrackingManager* tracking_ = nullptr;
};

// The lines are compared as one ordered list, so the order in which the back-ends are called is
// part of the expectation, as is the absence of a back-end that should stay silent.
struct FactCase {
    const char* what;
    std::function<void(TrackingManager&)> send;
    std::vector<std::string> lines;
};

// Each fact in each back-end's own form: names, parameter keys, their order and their kinds.
TEST_F(TrackingManagerTest, EachFactReachesEachBackEndInItsOwnForm) {
    // The first case shows the forms side by side. "Cash" becomes "Diamond" for GameAnalytics and
    // "diamond" for Facebook and Firebase. The Engine line lower-cases the item texts, joins the
    // last argument and the level as "shop_3", and sends the level as the string "3" while the
    // amount stays the number 20.0. Its currency type reads "soft" even for Cash. An empty last
    // argument leaves just "_7", as the shown interstitial has.
    const std::vector<FactCase> cases = {
        {"earning diamonds is reported as Diamond",
         [](TrackingManager& t) { t.sendTrackingCurrencyEarn("Cash", 20, "Shop", "Pack", 3, "Shop"); },
         {R"(GameAnalytics progression {"status":"Start","progression":"3!Source!Shop!Pack!Diamond!20"})",
          R"(Facebook Currency Earned {"name":"diamond","value":20.0})",
          R"(Firebase earn_virtual_currency {"value":20.0,"virtual_currency_name":"diamond"})",
          R"(Engine item_acquired {"currencyType":"soft","transactionContext":"shop_3","amount":20.0,"itemId":"pack","itemType":"shop","level":"3"})"}},
        {"spending diamonds keeps Cash, lower case only on the social back-end",
         [](TrackingManager& t) { t.sendTrackingCurrencySpent("Cash", 2.5f, "Hero", "Knight", 4, "Upgrade"); },
         {R"(GameAnalytics progression {"status":"Start","progression":"4!Sink!Hero!Knight!Cash!2.5"})",
          R"(Facebook Currency Spent {"name":"cash","value":2.5})",
          R"(Firebase spend_virtual_currency {"value":2.5,"virtual_currency_name":"Cash"})",
          R"(Engine item_spent {"currencyType":"soft","transactionContext":"upgrade_4","amount":2.5,"itemId":"knight","itemType":"hero","level":"4"})"}},
        {"a won match is a level up",
         [](TrackingManager& t) { t.sendTrackingMatchStatus(5, "Win"); },
         {R"(GameAnalytics progression {"status":"Start","progression":"5!Battle!Win"})",
          R"(Facebook fb_mobile_level_achieved {"fb_level":5})",
          R"(Firebase level_up {"character":"main","level":5})"}},
        {"a lost match is a level end",
         [](TrackingManager& t) { t.sendTrackingMatchStatus(5, "Lose"); },
         {R"(GameAnalytics progression {"status":"Start","progression":"5!Battle!Lose"})",
          R"(Facebook fb_mobile_level_achieved {"fb_level":5})",
          R"(Firebase level_end {"character":"main","level":5})"}},
        {"a started match is a level start",
         [](TrackingManager& t) { t.sendTrackingMatchStatus(6, "Start"); },
         {R"(GameAnalytics progression {"status":"Start","progression":"6!Battle!Start"})",
          R"(Facebook fb_mobile_level_achieved {"fb_level":6})",
          R"(Firebase level_start {"character":"main","level":6})"}},
        {"the wave report carries the mode and the last wave",
         [](TrackingManager& t) {
             // The level 5 comes from the call, but the mode and wave come from these statics,
             // which must be set first. GameAnalytics and Facebook get this report and Firebase
             // does not.
             TrackingManager::mode = "Dual";
             TrackingManager::wave = 12;
             t.sendTrackingMatchModeWave(5);
         },
         {R"(GameAnalytics progression {"status":"Start","progression":"5!Mode!Dual!12"})",
          R"(Facebook fb_mobile_level_achieved {"fb_level":5})"}},
        {"a package grant",
         [](TrackingManager& t) { t.sendTrackingIAP(7, "starter"); },
         {R"(GameAnalytics progression {"status":"Start","progression":"7!IAP!starter"})"}},
        {"an interstitial no-fill",
         [](TrackingManager& t) {
             // The network name stays set on the manager until another case replaces it, so a case
             // that reports a network sets its own.
             t.SetCurrentAdSdk("ironsrc");
             // Written directly so that the text ends in exactly "!90". No frame runs between this
             // and the send, so the clock cannot move on. The level 7 is a number for Facebook and
             // a string for Firebase, and the lists pin that difference.
             t.time = 90;
             t.sendTrackingAdsInterNoFill();
         },
         {R"(GameAnalytics progression {"status":"Start","progression":"7!No_Ads!Inter!90"})",
          R"(Facebook interstitial_no_fill {"ad_sdk":"ironsrc","placement":"","level":7})",
          R"(Firebase interstitial_no_fill {"level":"7","ad_sdk":"ironsrc","placement":"","session_id":"gatehold-local-device"})"}},
        {"a rewarded no-fill differs only in its game-analytics text",
         [](TrackingManager& t) {
             t.SetCurrentAdSdk("ironsrc");
             t.time = 90;
             t.sendTrackingAdsRewardedNoFill();
         },
         {R"(GameAnalytics progression {"status":"Start","progression":"7!No_Ads!Reward!90"})",
          R"(Facebook interstitial_no_fill {"ad_sdk":"ironsrc","placement":"","level":7})",
          R"(Firebase interstitial_no_fill {"level":"7","ad_sdk":"ironsrc","placement":"","session_id":"gatehold-local-device"})"}},
        {"a shown interstitial, network code 44 for ironsrc",
         [](TrackingManager& t) {
             // One call gives two groups of lines. First an earned currency named "Inter" with
             // amount 1 goes to the four back-ends, then the ad event itself goes to Facebook,
             // Firebase and Engine.
             t.SetCurrentAdSdk("ironsrc");
             t.sendTrackingAdsInter();
         },
         {R"(GameAnalytics progression {"status":"Start","progression":"7!Source!Ads!Intersitial!Inter!1"})",
          R"(Facebook Currency Earned {"name":"inter","value":1.0})",
          R"(Firebase earn_virtual_currency {"value":1.0,"virtual_currency_name":"inter"})",
          R"(Engine item_acquired {"currencyType":"soft","transactionContext":"_7","amount":1.0,"itemId":"intersitial","itemType":"ads","level":"7"})",
          R"(Facebook ad_shown_interstitial {"ad_sdk":"ironsrc","placement":""})",
          R"(Firebase ad_shown_interstitial {"ad_sdk":"ironsrc","placement":""})",
          R"(Engine ad_complete {"rewarded":false,"network":44,"placement":""})"}},
        {"a shown rewarded ad, code 78 for the upper-case name",
         [](TrackingManager& t) {
             // The network code is looked up by exact spelling: "ironsrc" gives 44 above and
             // "IRONSRC" gives 78 here. Changing the case of the name before the lookup would
             // change the reported code.
             t.SetCurrentAdSdk("IRONSRC");
             t.sendTrackingAdsRewardedShown();
         },
         {R"(Facebook rewarded_shown {"ad_sdk":"IRONSRC","placement":""})",
          R"(Firebase rewarded_shown {"ad_sdk":"IRONSRC","placement":"","ad_item":""})",
          R"(Engine ad_start {"rewarded":true,"network":78,"placement":""})"}},
        {"an earned reward",
         [](TrackingManager& t) {
             // Showing a rewarded ad is an ad_start for Engine and earning its reward is the
             // ad_complete, both with rewarded true. The interstitial goes straight to ad_complete
             // with rewarded false.
             t.SetCurrentAdSdk("admob");
             t.sendTrackingAdsRewarded();
         },
         {R"(Facebook rewarded_reward {"ad_sdk":"admob","placement":""})",
          R"(Firebase rewarded_reward {"ad_sdk":"admob","placement":"","ad_item":""})",
          R"(Engine ad_complete {"rewarded":true,"network":6,"placement":""})"}},
        {"a design event, normalised for the cloud analytics",
         [](TrackingManager& t) { t.sendTracking("Stage Up", 3); },
         {R"(GameAnalytics design {"eventId":"Stage Up","value":3.0})", R"(Facebook Stage Up {"_valueToSum":3.0})",
          R"(Firebase stage_up {"value":3})"}},
        {"a shown banner",
         [](TrackingManager& t) { t.sendTrackingAdsBanner(); },
         {R"(GameAnalytics design {"eventId":"banner_shown","value":1.0})",
          R"(Facebook banner_shown {"_valueToSum":1.0})", R"(Firebase banner_shown {"value":1})"}},
        {"an ad impression",
         [](TrackingManager& t) { t.sendTrackingAdImpression("ironsrc", "ironsrc", "net", "unit", "inst", "USD", "0.01"); },
         {R"(GameAnalytics progression {"status":"Start","progression":"7!Ads!ironsrc!net!unit!inst!USD!0.01"})",
          R"(Firebase ironsrc_ad_impression {"medium":"ironsrc","source":"net","content_type":"unit","content":"inst","currency":"USD","value":"0.01"})"}},
    };
    // There is no restart between cases; the event count taken before each send is what separates
    // them. EXPECT lets the rest of the table run after a mismatch.
    for (const auto& c : cases) {
        const size_t from = EventCount();
        c.send(*tracking_);
        EXPECT_EQ(Events(from), c.lines) << c.what;
    }
}

// Three positions are fixed: GameAnalytics is initialised first, the "game" progression starts
// right after it, and Engine's app_start closes the list. The size check guards the indexing and
// matches the four events looked for.
TEST_F(TrackingManagerTest, TheStartReportsInTheirOrderAndTheQuitClosesTheGame) {
    const size_t from = EventCount();
    tracking_->InitTracking();
    const auto lines = Events(from);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "GameAnalytics initialize {}");
    EXPECT_EQ(lines[1], R"(GameAnalytics progression {"status":"Start","progression":"game"})");
    EXPECT_EQ(lines.back(), R"(Engine app_start {"package":"com.gatehold.game"})");
    // Adjust only has to be somewhere in the list, so services between the fixed ends may change
    // places without failing this.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        R"(Adjust start {"environment":"sandbox","logLevel":"verbose","appTokenGiven":false,"reportObject":"Adjust"})"),
              lines.end());

    // A fresh mark, so the Complete line must come from quitting. It carries the same "game" text
    // as the Start line and closes that progression.
    const size_t beforeQuit = EventCount();
    platform::Engine::Quit();
    const auto quit = Events(beforeQuit);
    EXPECT_NE(std::find(quit.begin(), quit.end(), R"(GameAnalytics progression {"status":"Complete","progression":"game"})"),
              quit.end());
}

// Six seconds pass but three count: 2 at normal scale, 0 during the 3 seconds at scale zero, then
// 1 more. A clock that ignored the time scale would report 6.
TEST_F(TrackingManagerTest, TheNoFillTimeCountsGameTimeOnly) {
    Seconds(2);
    platform::Time::SetTimeScale(0);
    Seconds(3);
    // Without this the last second would add nothing and the report would read 2, so the test also
    // shows that counting resumes after a pause.
    platform::Time::SetTimeScale(1);
    Seconds(1);
    const size_t from = EventCount();
    tracking_->sendTrackingAdsNativeNoFill();
    const auto lines = Events(from);
    ASSERT_FALSE(lines.empty());
    const std::string marker = "7!No_Ads!Native!";
    // What follows the marker is the time alone, which lets stod read the rest of the text. The
    // tolerance allows for rounding in a time that is summed up and not set directly.
    const size_t at = lines[0].find(marker);
    ASSERT_NE(at, std::string::npos) << lines[0];
    EXPECT_NEAR(std::stod(lines[0].substr(at + marker.size())), 3.0, 1e-3) << lines[0];
}

// Whole numbers carry no decimal point. The float 0.1f is really about 0.1000000015, and the
// expected "0.1" is the shortest text that still identifies that float. These texts end up inside
// the progression strings, so extra digits would change the reported facts.
TEST_F(TrackingManagerTest, NumbersReadAsTheirShortestDecimalText) {
    EXPECT_EQ(TrackingManager::NumberText(100), "100");
    EXPECT_EQ(TrackingManager::NumberText(2.5f), "2.5");
    EXPECT_EQ(TrackingManager::NumberText(0.1f), "0.1");
}

}  // namespace
}  // namespace gatehold
