/*
 * Drives the scripted ad networks: a test hands over lists of outcomes, steps frames and compares
 * the events that come back. The fixture turns listener callbacks into strings in one shared list,
 * which Take copies and empties, so a check sees just what happened since the last Take. An
 * interstitial needs a load, a frame and then a show, while a rewarded video becomes available by
 * itself in a frame. The tests without the fixture parse outcome text and load native ads, whose
 * callbacks run on another thread.
 */
#include "platform/services/AdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/NativeAdNetwork.h"
#include "platform/services/NativeAdPlugin.h"

namespace gatehold::platform {
namespace {

class AdNetworkTest : public ::testing::Test {
protected:
    // The network is reached through static calls and outlives a test, so each test starts from a
    // reset and a new Init. Tests set their outcomes afterwards, before they run a frame.
    void SetUp() override {
        Engine::Reset();
        AdNetworkListener l;
        // The inner lambda copies name because it runs after note has returned. It also holds
        // this, so the listener must not fire once the fixture is gone.
        auto note = [this](const std::string& name) { return [this, name] { events.push_back(name); }; };
        l.interstitialReady = note("ready");
        l.interstitialLoadFailed = [this](const std::string& e) { events.push_back("load failed: " + e); };
        l.interstitialOpened = note("inter opened");
        l.interstitialShowSucceeded = note("inter show succeeded");
        l.interstitialShowFailed = [this](const std::string& e) { events.push_back("inter show failed: " + e); };
        l.interstitialClosed = note("inter closed");
        l.rewardedOpened = note("opened");
        l.rewardedStarted = note("started");
        l.rewardedAvailabilityChanged = [this](bool a) { events.push_back(a ? "available" : "unavailable"); };
        l.rewardedRewarded = [this](const std::string& p) { events.push_back("rewarded " + p); };
        l.rewardedEnded = note("ended");
        l.rewardedClosed = note("closed");
        l.rewardedShowFailed = [this](const std::string& e) { events.push_back("show failed: " + e); };
        AdNetwork::Init("key", {AdNetwork::kRewardedUnit, AdNetwork::kInterstitialUnit, AdNetwork::kBannerUnit}, l);
    }
    void TearDown() override { Engine::Reset(); }
    // Time moves before the ads update, so the update sees the new frame's time. Sixty frames make
    // one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Step(1.0 / 60);
            AdNetwork::Update();
        }
    }
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }
    std::vector<std::string> events;
};

// A kind's list is used one request at a time and its last outcome repeats; a shown ad stays on
// screen for its seconds of frames and then ends with its events in order.
TEST_F(AdNetworkTest, OutcomesAreUsedARequestAtATimeAndTheLastRepeats) {
    AdOutcomes outcomes;
    // The first frame uses up the no-fill, the second makes the Closed video available, and after
    // that show the list stands at Rewarded, which serves both shows in the loop.
    outcomes.rewarded = {RewardedOutcome::NoFill, RewardedOutcome::Closed, RewardedOutcome::Rewarded};
    outcomes.onScreenSeconds = 1;
    AdNetwork::SetOutcomes(outcomes);
    EXPECT_TRUE(AdNetwork::Scripted());
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "no video while a no-fill is next";
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable());
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"available"});
    ASSERT_TRUE(AdNetwork::IsRewardedVideoAvailable());
    AdNetwork::ShowRewardedVideo("P");
    EXPECT_EQ(Take(), (std::vector<std::string>{"opened", "started"}));
    ASSERT_TRUE(AdNetwork::AdOnScreen());
    EXPECT_EQ(AdNetwork::AdOnScreen()->kind, "rewarded");
    EXPECT_EQ(AdNetwork::AdOnScreen()->placement, "P");
    // 59/60 s is just short of the one second set above. Availability drops in a frame after the
    // show, not inside the show call, so the Take right after the show did not hold it.
    Frames(59);
    EXPECT_TRUE(AdNetwork::AdOnScreen()) << "on screen for a whole second";
    EXPECT_EQ(Take(), std::vector<std::string>{"unavailable"});
    Frames(1);
    EXPECT_FALSE(AdNetwork::AdOnScreen());
    // Frame 60 ends the ad. Closed gives no rewarded event, and the next video becomes available
    // in that same frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"ended", "closed", "available"})) << "closed early: no reward";
    for (int i = 0; i < 2; ++i) {
        AdNetwork::ShowRewardedVideo("P");
        Frames(61);
        const auto got = Take();
        EXPECT_NE(std::find(got.begin(), got.end(), "rewarded P"), got.end()) << "the last outcome repeats";
    }
    EXPECT_EQ(AdNetwork::RewardedShows(), 3);
}

// Interstitial loads are answered in the next frame and fail while a no-fill is next; the request
// that finds none uses the no-fill up.
TEST_F(AdNetworkTest, InterstitialLoadsFailWhileANoFillIsNext) {
    AdOutcomes outcomes;
    outcomes.interstitial = {InterstitialOutcome::NoFill, InterstitialOutcome::ShowFail, InterstitialOutcome::Filled};
    AdNetwork::SetOutcomes(outcomes);
    Frames(1);
    // Drops whatever the first frame raised, so the checks below see interstitial events alone.
    Take();
    AdNetwork::LoadInterstitial();
    EXPECT_TRUE(Take().empty()) << "answered in a later frame";
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"load failed: No fill."});
    EXPECT_FALSE(AdNetwork::IsInterstitialReady());
    // ShowFail still fills the load, so this one answers ready; the failure comes at the show.
    AdNetwork::LoadInterstitial();
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"ready"});
    AdNetwork::ShowInterstitial("I");
    EXPECT_EQ(Take(), std::vector<std::string>{"inter show failed: Show failed."});
    EXPECT_FALSE(AdNetwork::IsInterstitialReady()) << "a failed show used the ad";
    AdNetwork::LoadInterstitial();
    Frames(1);
    Take();
    // No on-screen time was set here, so opening, success and closing all come inside the show
    // call, with no frame between them.
    AdNetwork::ShowInterstitial("I");
    EXPECT_EQ(Take(), (std::vector<std::string>{"inter opened", "inter show succeeded", "inter closed"})) << "0 s on screen";
}

// A member may hold one outcome or a list of them, and may be left out. Each ad kind has its own
// set of words: "rewarded" is refused for an interstitial.
TEST(AdNetworkFile, AnOutcomesFileIsReadStrictly) {
    struct Case {
        const char* text;
        const char* error;  // empty: read
    };
    const std::vector<Case> cases = {
        {R"({"rewarded": "rewarded", "interstitial": "filled", "native": "filled", "onScreenSeconds": 2})", ""},
        {R"({"rewarded": ["no-fill", "closed"], "native": ["no-fill"]})", ""},
        {R"({})", ""},
        {R"(not json)", "not JSON"},
        {R"([1])", "expected a JSON object"},
        {R"({"rewarded": "watched"})", "rewarded: \"watched\" is no outcome (expected rewarded|closed|no-fill|show-fail)"},
        {R"({"interstitial": "rewarded"})", "interstitial: \"rewarded\" is no outcome (expected filled|no-fill|show-fail)"},
        {R"({"native": ["filled", 3]})", "native: 3 is no outcome (expected filled|no-fill)"},
        {R"({"rewarded": []})", "rewarded: an empty list"},
        {R"({"onScreenSeconds": -1})", "onScreenSeconds: expected a number of seconds from 0 to 3600, got -1"},
        {R"({"onScreenSeconds": "2"})", "onScreenSeconds: expected a number of seconds"},
        {R"({"banner": "filled"})", "unknown member \"banner\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AdOutcomes outcomes;
        std::string error;
        const bool read = AdNetwork::ParseOutcomes(c.text, outcomes, error);
        EXPECT_EQ(read, std::string(c.error).empty()) << error;
        if (!read) {
            // Looks for the text anywhere in the message, so a case may give just a part of it, as
            // the one with a quoted "2" does.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    AdOutcomes outcomes;
    std::string error;
    EXPECT_FALSE(AdNetwork::LoadOutcomesFile("/nonexistent/ads.json", outcomes, error));
    EXPECT_NE(error.find("cannot read /nonexistent/ads.json"), std::string::npos);
}

TEST(NativeAdNetworkTest, EachLoadTakesTheNextOutcomeAndAnswersOnAnotherThread) {
    Engine::Reset();
    NativeAdNetwork::Initialize("app");
    NativeAdNetwork::SetOutcomes({NativeOutcome::NoFill, NativeOutcome::Filled});
    // This list has no lock and is read straight after the loop, so the test needs each callback
    // to have finished before LoadAd returns.
    std::vector<std::string> answers;
    const std::thread::id main = std::this_thread::get_id();
    for (int i = 0; i < 3; ++i)
        NativeAdNetwork::LoadAd(
            "unit",
            [&](const std::shared_ptr<NativeAd>& ad) {
                EXPECT_NE(std::this_thread::get_id(), main);
                answers.push_back("loaded " + ad->headline);
            },
            [&](const std::string& error) {
                EXPECT_NE(std::this_thread::get_id(), main);
                answers.push_back("failed " + error);
            });
    const std::vector<std::string> expected = {"failed No fill.", "loaded Sample native ad", "loaded Sample native ad"};
    EXPECT_EQ(answers, expected);
    NativeAdPlugin::CallJavaFunc("InitNativeAds", {"app", "unit"});
    EXPECT_EQ(NativeAdPlugin::CountOf("InitNativeAds"), 1);
    Engine::Reset();
    EXPECT_EQ(NativeAdPlugin::Calls().size(), 0u) << "part of the process reset";
    EXPECT_FALSE(NativeAdNetwork::IsInitialized());
}

}  // namespace
}  // namespace gatehold::platform
