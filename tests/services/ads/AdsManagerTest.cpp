#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/boot/MainThreadDispatcher.h"
#include "platform/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/NativeAdNetwork.h"
#include "platform/services/NativeAdPlugin.h"
#include "services/ads/AdsDisplayObj.h"
#include "services/analytics/TrackingManager.h"
#include "tests/services/ads/AdsFixture.h"

namespace gatehold {
namespace {

using platform::AdNetwork;
using platform::InterstitialOutcome;
using platform::RewardedOutcome;
using AdError = AdsManager::AdError;
using Answer = std::pair<bool, AdError>;

class AdsManagerTest : public test::AdsFixture {};

// Each outcome of the network, online and offline: the one answer, the facts, the pause while
// the video is on screen and the match's rewarded flag.
TEST_F(AdsManagerTest, ARewardedRequestIsAnsweredOnceWithHowTheVideoEnded) {
    struct Case {
        const char* what;
        RewardedOutcome outcome;
        bool online;
        Answer answer;
        bool shownFact, rewardFact, noFillFact, noInternetFact;
        bool pausedWhileShown;
        bool flag;
    };
    const std::vector<Case> cases = {
        {"watched", RewardedOutcome::Rewarded, true, {true, AdError::NONE}, true, true, false, false, true, true},
        {"closed early", RewardedOutcome::Closed, true, {false, AdError::NONE}, true, false, false, false, true, true},
        {"no video ready", RewardedOutcome::NoFill, true, {false, AdError::NO_FILL}, false, false, true, false, false, false},
        {"failed to show", RewardedOutcome::ShowFail, true, {false, AdError::SHOW_FAIL}, true, false, false, false, false, true},
        {"offline, watched", RewardedOutcome::Rewarded, false, {false, AdError::NO_INTERNET}, false, false, false, true, false, false},
        {"offline, no video", RewardedOutcome::NoFill, false, {false, AdError::NO_INTERNET}, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        AdsManager& ads = Start();
        AdNetwork::SetRewardedOutcome(c.outcome);
        AdNetwork::SetOnScreenSeconds(2);
        platform::Network::SetReachable(c.online);
        const size_t from = EventCount();
        test::RewardedAnswers got;
        ads.ShowRewardedAds(got.Callback());
        const bool paused = platform::Time::timeScale() == 0 && platform::AudioListener::pause();
        EXPECT_EQ(paused, c.pausedWhileShown);
        Seconds(3);
        ASSERT_EQ(got.answers.size(), 1u);
        EXPECT_EQ(got.answers[0], c.answer);
        EXPECT_EQ(Reported("rewarded_shown", from), c.shownFact);
        EXPECT_EQ(Reported("rewarded_reward", from), c.rewardFact);
        EXPECT_EQ(Reported("No_Ads!Reward", from), c.noFillFact);
        EXPECT_EQ(Reported("rewarded_no_internet", from), c.noInternetFact);
        EXPECT_EQ(ads.HasShowRewardAdsThisTime(), c.flag);
        EXPECT_EQ(platform::Time::timeScale(), 1);
        EXPECT_FALSE(platform::AudioListener::pause());
        // Nothing answers it again later.
        Seconds(5);
        EXPECT_EQ(got.answers.size(), 1u);
    }
}

// The shown rewarded video is reported under the network's upper-case name, and so is its reward.
TEST_F(AdsManagerTest, TheRewardedShowAndItsRewardCarryTheUpperCaseNetworkName) {
    AdsManager& ads = Start();
    AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
    const size_t from = EventCount();
    test::RewardedAnswers got;
    ads.ShowRewardedAds(got.Callback());
    ASSERT_EQ(got.answers.size(), 1u);
    EXPECT_EQ(TrackingManager::Ins()->CurrentAdSdk(), "IRONSRC");
    int shown = -1, rewarded = -1, at = 0;
    for (const std::string& line : Events(from)) {
        if (line.find("rewarded_shown") != std::string::npos && shown < 0) shown = at;
        if (line.find("rewarded_reward") != std::string::npos && rewarded < 0) rewarded = at;
        if (line.find("rewarded_") != std::string::npos) {
            EXPECT_NE(line.find("IRONSRC"), std::string::npos) << line;
        }
        ++at;
    }
    EXPECT_GE(shown, 0);
    EXPECT_GT(rewarded, shown) << "the show is reported before its reward";
}

// With no outcome given, a debug build's network answers every rewarded show at once as watched.
TEST_F(AdsManagerTest, ADebugBuildWithoutOutcomesAnswersEveryRewardedRequestAtOnce) {
    if (!platform::Application::IsDebugBuild()) GTEST_SKIP() << "a release build shows the network's videos";
    AdsManager& ads = Start();
    for (int i = 0; i < 3; ++i) {
        test::RewardedAnswers got;
        ads.ShowRewardedAds(got.Callback());
        ASSERT_EQ(got.answers.size(), 1u);
        EXPECT_EQ(got.answers[0], Answer(true, AdError::NONE));
    }
    EXPECT_EQ(AdNetwork::RewardedShows(), 0) << "no show reaches the network";
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

// One full-screen ad at a time, and each completion answers only its own request.
TEST_F(AdsManagerTest, BothKindsInterleavedEachAnswerOnlyTheirOwnRequest) {
    AdsManager& ads = Start();
    AdNetwork::SetOnScreenSeconds(5);
    AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
    Seconds(2);  // an interstitial is loaded by now
    ASSERT_TRUE(AdNetwork::IsInterstitialReady());

    // A rewarded video on screen: an interstitial request completes at once without a show, and
    // a second rewarded request fails at once.
    test::RewardedAnswers first, second;
    ads.ShowRewardedAds(first.Callback());
    int interDone = 0;
    ads.ShowInterstitial(true, [&interDone] { ++interDone; });
    EXPECT_EQ(interDone, 1);
    EXPECT_EQ(AdNetwork::InterstitialShows(), 0);
    EXPECT_TRUE(first.answers.empty()) << "the interstitial's completion is not the video's";
    Seconds(1);
    ads.ShowRewardedAds(second.Callback());
    ASSERT_EQ(second.answers.size(), 1u);
    EXPECT_EQ(second.answers[0], Answer(false, AdError::SHOW_FAIL));
    EXPECT_TRUE(first.answers.empty());
    Seconds(5);
    ASSERT_EQ(first.answers.size(), 1u);
    EXPECT_EQ(first.answers[0], Answer(true, AdError::NONE));

    // An interstitial on screen: a rewarded request fails at once; the interstitial's close runs
    // its own callback once and no rewarded callback.
    interDone = 0;
    ads.ShowInterstitial(true, [&interDone] { ++interDone; });
    ASSERT_EQ(AdNetwork::InterstitialShows(), 1);
    EXPECT_EQ(interDone, 0);
    test::RewardedAnswers during;
    ads.ShowRewardedAds(during.Callback());
    ASSERT_EQ(during.answers.size(), 1u);
    EXPECT_EQ(during.answers[0], Answer(false, AdError::SHOW_FAIL));
    Seconds(6);
    EXPECT_EQ(interDone, 1);
    EXPECT_EQ(during.answers.size(), 1u);
    EXPECT_EQ(first.answers.size(), 1u);

    // A no-fill answer leaves nothing behind for a later interstitial to pay.
    AdNetwork::SetRewardedOutcome(RewardedOutcome::NoFill);
    test::RewardedAnswers unfilled;
    ads.ShowRewardedAds(unfilled.Callback());
    Seconds(2);
    ads.ShowInterstitial(true, [] {});
    Seconds(6);
    ASSERT_EQ(unfilled.answers.size(), 1u);
    EXPECT_EQ(unfilled.answers[0], Answer(false, AdError::NO_FILL));
}

// The time scale and the sound come back as they were before the ad, whatever they were, and a
// request that shows nothing leaves them alone.
TEST_F(AdsManagerTest, TheTimeScaleAndTheSoundComeBackAsTheyWere) {
    for (const float start : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(start);
        Fresh();
        AdsManager& ads = Start();
        AdNetwork::SetOnScreenSeconds(2);
        AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
        platform::Time::SetTimeScale(start);

        // Shows nothing: no video, offline, refused by the pacing.
        AdNetwork::SetRewardedOutcome(RewardedOutcome::NoFill);
        ads.ShowRewardedAds([](bool, AdError) {});
        platform::Network::SetReachable(false);
        ads.ShowRewardedAds([](bool, AdError) {});
        platform::Network::SetReachable(true);
        Remote(RemoteConfigManager::FREE_INTER_TYPE, "3");
        ads.ShowInterstitial(false, [] {});
        EXPECT_EQ(platform::Time::timeScale(), start);
        EXPECT_FALSE(platform::AudioListener::pause());

        // A video, and an interstitial asked while it shows.
        AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
        ads.ShowRewardedAds([](bool, AdError) {});
        EXPECT_EQ(platform::Time::timeScale(), 0);
        EXPECT_TRUE(platform::AudioListener::pause());
        ads.ShowInterstitial(true, [] {});
        Seconds(3);
        EXPECT_EQ(platform::Time::timeScale(), start);
        EXPECT_FALSE(platform::AudioListener::pause());
    }
}

// The social SDK's cover and an ad both pause the game; whichever ends first leaves it paused,
// the last one gives the time scale back.
TEST_F(AdsManagerTest, TheCoverPauseAndTheAdPauseNest) {
    struct Case {
        const char* what;
        std::vector<const char*> steps;  // "ad", "cover", "uncover", "end" (the ad's time runs out)
    };
    const std::vector<Case> cases = {
        {"the cover comes and goes during the ad", {"ad", "cover", "uncover", "end"}},
        {"the ad ends under the cover", {"ad", "cover", "end", "uncover"}},
        {"the ad starts under the cover", {"cover", "ad", "uncover", "end"}},
        {"the ad comes and goes under the cover", {"cover", "ad", "end", "uncover"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        AdsManager& ads = Start();
        AdNetwork::SetOnScreenSeconds(2);
        AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
        platform::Time::SetTimeScale(0.5f);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const std::string step = c.steps[i];
            if (step == "ad") ads.ShowRewardedAds([](bool, AdError) {});
            if (step == "cover") FBManager::Ins()->OnHideGame(false);
            if (step == "uncover") FBManager::Ins()->OnHideGame(true);
            if (step == "end") Seconds(3);
            const bool last = i + 1 == c.steps.size();
            EXPECT_EQ(platform::Time::timeScale(), last ? 0.5f : 0.0f) << "after " << step;
        }
        EXPECT_FALSE(platform::AudioListener::pause());
    }
}

// The native network starts at the first loaded ad, once: the SDK, the plug-in's start with the
// app id and the unit, the first native load.
TEST_F(AdsManagerTest, TheNativeNetworkStartsOnceAtTheFirstLoadedAd) {
    AdsManager& ads = Start();
    ASSERT_TRUE(ads.HasLoadedAnAd());
    EXPECT_TRUE(ads.NativeStarted());
    EXPECT_TRUE(platform::NativeAdNetwork::IsInitialized());
    EXPECT_EQ(platform::NativeAdNetwork::AppId(), "gatehold-native-app-id");
    const std::vector<platform::NativeAdPlugin::Call> init = {{"InitNativeAds", {"gatehold-native-app-id", "gatehold-native-unit"}}};
    EXPECT_EQ(platform::NativeAdPlugin::Calls(), init);
    // Later loads (interstitials shown and reloaded, the video's availability) start nothing more.
    AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
    for (int i = 0; i < 3; ++i) {
        ads.ShowInterstitial(true, [] {});
        ads.ShowRewardedAds([](bool, AdError) {});
        Seconds(3);
    }
    EXPECT_EQ(platform::NativeAdPlugin::CountOf("InitNativeAds"), 1);
    EXPECT_EQ(platform::NativeAdNetwork::Loads(), 1);

    // Networks that never load never start it.
    Fresh();
    AdNetwork::SetRewardedOutcome(RewardedOutcome::NoFill);
    AdNetwork::SetInterstitialOutcome(InterstitialOutcome::NoFill);
    AdsManager::Ins()->InitAds();
    Seconds(30);
    EXPECT_FALSE(AdsManager::Ins()->NativeStarted());
    EXPECT_EQ(platform::NativeAdPlugin::CountOf("InitNativeAds"), 0);
}

// Failed loads wait 1 s, then twice as long each time up to a minute; a load resets the wait.
TEST_F(AdsManagerTest, FailedLoadsBackOffAndALoadResetsTheWait) {
    auto retries = [this](size_t from, const std::string& what) {
        std::vector<std::string> waits;
        for (const std::string& line : AdsLines(from))
            if (line.rfind(what + " load failed", 0) == 0) waits.push_back(line.substr(line.find("next try in ") + 12));
        return waits;
    };
    const std::vector<std::string> expected = {"1 s", "2 s", "4 s", "8 s", "16 s", "32 s", "60 s", "60 s"};

    AdNetwork::SetInterstitialOutcome(InterstitialOutcome::NoFill);
    AdsManager& ads = Start();
    size_t from = AdsLineCount();
    // Failures at about 1, 2, 4, 8, 16, 32, 64 and 124 s; the next one would be at 184 s.
    Seconds(150);
    EXPECT_EQ(retries(0, "interstitial"), expected);
    // A fill: the next failure waits 1 s again.
    AdNetwork::SetInterstitialOutcome(InterstitialOutcome::Filled);
    Seconds(61);
    ASSERT_TRUE(Traced("interstitial loaded", from));
    AdNetwork::SetInterstitialOutcome(InterstitialOutcome::NoFill);
    from = AdsLineCount();
    ads.ShowInterstitial(true, [] {});  // shown and closed at once; the reload fails
    Seconds(5);
    const std::vector<std::string> again = {"1 s", "2 s", "4 s"};
    EXPECT_EQ(retries(from, "interstitial"), again);

    // The native loader backs off the same way.
    Fresh();
    platform::AdOutcomes outcomes;
    outcomes.native = {platform::NativeOutcome::NoFill};
    AdNetwork::SetOutcomes(outcomes);
    Start();
    Seconds(150);
    EXPECT_EQ(retries(0, "native ad"), expected);
    outcomes.native = {platform::NativeOutcome::Filled};
    AdNetwork::SetOutcomes(outcomes);
    from = AdsLineCount();
    Seconds(61);
    EXPECT_TRUE(Traced("native ad loaded", from));
    EXPECT_TRUE(retries(from, "native ad").empty());
}

// The native loader answers on a thread of its own; the answer reaches the manager only through
// the main thread's queue, in the next frame.
TEST_F(AdsManagerTest, TheNativeLoadersAnswerIsHandedToTheMainThread) {
    AdsManager& ads = Start();
    Seconds(1);
    auto loads = [this] {
        int n = 0;
        for (const std::string& line : AdsLines())
            if (line == "native ad loaded") ++n;
        return n;
    };
    ASSERT_EQ(loads(), 1);
    auto take = [&ads] {
        std::shared_ptr<platform::NativeAd> handed;
        ads.ShowNativeAds([&handed](bool ok, std::shared_ptr<platform::NativeAd> ad) {
            EXPECT_TRUE(ok);
            handed = std::move(ad);
        });
        return handed;
    };
    const std::shared_ptr<platform::NativeAd> first = take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->headline, "Sample native ad");
    // The hand-over started the next load, answered by now on the worker and waiting in the queue.
    EXPECT_EQ(platform::NativeAdNetwork::Loads(), 2);
    EXPECT_GE(MainThreadDispatcher::Ins()->Pending(), 1u);
    EXPECT_EQ(loads(), 1) << "nothing reaches the manager outside the main thread's drain";
    Frames(1);
    EXPECT_EQ(loads(), 2);
    const std::shared_ptr<platform::NativeAd> second = take();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

// The display lists order the slots by weight key; the shipped rows give each kind one slot.
TEST_F(AdsManagerTest, TheDisplayListsHoldEachStartedSlotUnderItsWeightKey) {
    AdsManager& ads = Start();
    Seconds(1);
    auto only = [&ads](AdsManager::AdsType kind) {
        const auto& entries = ads.DisplayList(kind).Entries();
        return entries.size() == 1 ? std::to_string(entries.begin()->first) + " " + entries.begin()->second->ToString() : "?";
    };
    EXPECT_EQ(only(AdsManager::AdsType::INTER), "204 IRONSRC|4|00:00|0|DefaultInterstitial|200|0|True");
    EXPECT_EQ(only(AdsManager::AdsType::REWARDED), "204 IRONSRC|4|00:00|0|DefaultRewardedVideo|200|0|True");
    EXPECT_EQ(only(AdsManager::AdsType::BANNER), "204 IRONSRC|4|00:00|0|DefaultBanner|200|0|True");
    EXPECT_EQ(only(AdsManager::AdsType::NATIVE), "201 ADMOB|1|00:00|0|gatehold-native-unit|200|0|True");
}

TEST(AdsDisplayListTest, AKeyHoldsTheFirstSlotAndARecentShowAddsExtraWeight) {
    const platform::DateTime now(2026, 3, 14, 10, 0, 0, platform::DateTimeKind::Utc);
    auto slot = [](int32_t weight, int32_t placementValue) {
        return std::make_shared<AdsDisplayObj>(std::make_shared<AdsNetworkObj>(AdsActiveConfig(AdsManager::AdsNetwork::IRONSRC, weight)),
                                               std::vector<AdTypeConfig>{{"P", placementValue}});
    };
    AdsDisplayList list;
    std::string note;
    auto first = slot(4, 200), same = slot(104, 100), other = slot(5, 200);
    EXPECT_TRUE(list.Add(first, now, note));
    EXPECT_FALSE(list.Add(same, now, note)) << "key 204 is taken";
    EXPECT_TRUE(list.Add(other, now, note));
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries().at(204), first);

    // Shown 10 minutes ago: 150 more; shown 20 minutes ago: the extra weight goes.
    auto recent = slot(1, 0);
    recent->adsNetworkObj->lastShown = now.AddMinutes(-10);
    EXPECT_TRUE(list.Add(recent, now, note));
    EXPECT_EQ(recent->WeightKey(), 151);
    EXPECT_TRUE(list.Remove(recent));
    recent->adsNetworkObj->lastShown = now.AddMinutes(-20);
    EXPECT_TRUE(list.Add(recent, now, note));
    EXPECT_EQ(recent->WeightKey(), 1);
    EXPECT_FALSE(list.Remove(slot(9, 9)));
}

// The plug-in hears its calls by name whether or not the native network has started.
TEST_F(AdsManagerTest, ThePlugInCallsGoOutEvenBeforeTheNativeStart) {
    AdsManager* ads = AdsManager::Ins();
    ads->LoadNativeAds();
    ads->ShowNativeAds();
    ads->HideNativeAds();
    const std::vector<platform::NativeAdPlugin::Call> calls = {{"LoadNativeAds", {}}, {"ShowAdMobNative", {}}, {"HideAdMobNative", {}}};
    EXPECT_EQ(platform::NativeAdPlugin::Calls(), calls);
    EXPECT_TRUE(Traced("plug-in ShowAdMobNative()"));
}

// Settings with a gap leave that network unstarted with a log line, and the game goes on.
TEST_F(AdsManagerTest, ASettingsGapLeavesItsNetworkUnstarted) {
    struct Case {
        const char* what;
        const char* adsConfig;
        bool networkStarts, nativeStarts;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"no settings at all", nullptr, false, false, "the interstitial-and-rewarded network is not started"},
        {"no app key",
         R"({"adsNetworkConfigs": [{"id": 1, "adsNetwork": "IRONSRC", "android": {"interstitials": [{"placement": "I"}],
             "rewards": [{"placement": "R"}], "banners": [{"placement": "B"}]}},
             {"id": 2, "adsNetwork": "ADMOB", "android": {"sdkKey": "n", "natives": [{"placement": "N"}]}}]})",
         false, false, "android.sdkKey"},
        {"no native placement",
         R"({"adsNetworkConfigs": [{"id": 1, "adsNetwork": "IRONSRC", "android": {"sdkKey": "k", "interstitials": [{"placement": "I"}],
             "rewards": [{"placement": "R"}], "banners": [{"placement": "B"}]}},
             {"id": 2, "adsNetwork": "ADMOB", "android": {"sdkKey": "n"}}]})",
         true, false, "the native network is not started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.adsConfig)
            test::Put(config_ / "GameAssets/ThirdPartyConfig.json", std::string(R"({"adsConfig": )") + c.adsConfig + "}");
        else
            std::filesystem::remove(config_ / "GameAssets/ThirdPartyConfig.json");
        ThirdPartyConfig::Reload();
        AdsManager* ads = AdsManager::Ins();
        ads->InitAds();
        Seconds(3);
        EXPECT_EQ(ads->NetworkStarted(), c.networkStarts);
        EXPECT_EQ(ads->NativeStarted(), c.nativeStarts);
        EXPECT_TRUE(log_.Has(platform::LogLevel::Error, c.logged));
        test::RewardedAnswers got;
        ads->ShowRewardedAds(got.Callback());
        ASSERT_EQ(got.answers.size(), 1u);
        if (!c.networkStarts) {
            EXPECT_EQ(got.answers[0], Answer(false, AdError::NO_FILL));
        }
        int done = 0;
        ads->ShowInterstitial(true, [&done] { ++done; });
        EXPECT_EQ(done, 1) << "an interstitial request completes either way";
    }
}

}  // namespace
}  // namespace gatehold
