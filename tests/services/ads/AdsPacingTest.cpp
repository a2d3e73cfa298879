/*
 * Runs interstitial requests through the ads manager on a fake clock and checks which of them the
 * pacing lets through, then calls the pacing check directly at its edges. Where a test uses remote
 * values, it stores them before it starts the manager, then lets time pass so that the first ad
 * can load. Each request is recorded with its outcome, the skip counter before it and whether its
 * callback ran. The last test hands its own values, times and counter to AdsPacing::Check, so it
 * needs neither the fixture nor the clock.
 */
#include "services/ads/AdsPacing.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/services/AdNetwork.h"
#include "services/AdsManager.h"
#include "tests/services/ads/AdsFixture.h"

namespace gatehold {
namespace {

using platform::AdNetwork;

class AdsPacingTest : public test::AdsFixture {
protected:
    // The counter is read before the request, so the rise a refusal causes shows up only in the
    // entry of the next request.
    struct Request {
        bool shown = false;
        int32_t counterBefore = 0;
        bool callbackRan = false;
    };

    // `count` non-forced requests `every` seconds (at least 2: an interstitial reloads within
    // one) apart on the fake clock, each with or without
    // a rewarded ad in its match; an ad is always ready.
    std::vector<Request> Requests(int count, double every, bool rewardedThisMatch) {
        AdsManager& ads = Start();
        Seconds(2);
        std::vector<Request> out;
        for (int i = 0; i < count; ++i) {
            // The first request is made without a wait and has no earlier interstitial behind it.
            // Later ones are `every` seconds plus the one frame at the end of the loop apart, for
            // example 10 s and 1/60.
            if (i > 0) Seconds(every);
            ads.SetHasShowRewardAdsThisTime(rewardedThisMatch);
            Request r;
            r.counterBefore = ads.FreePassInter();
            const int shows = AdNetwork::InterstitialShows();
            ads.ShowInterstitial(false, [&r] { r.callbackRan = true; });
            r.shown = ads.LastInterRequest().outcome == "shown";
            // The network's own show count must agree with the outcome text, except where the
            // manager takes its debug shortcut; there the text alone tells whether the ad was
            // shown.
            if (!AdsManager::TakesDebugShortcut()) {
                EXPECT_EQ(AdNetwork::InterstitialShows() > shows, r.shown);
            }
            // This frame passes before r is copied into the list, so a callback that comes one
            // frame after its request is still recorded.
            Seconds(1.0 / 60);
            out.push_back(r);
        }
        return out;
    }
    static std::vector<bool> Shown(const std::vector<Request>& requests) {
        std::vector<bool> out;
        for (const Request& r : requests) out.push_back(r.shown);
        return out;
    }
};

// The worked examples of the pacing, on the fake clock, through the manager's own requests.
TEST_F(AdsPacingTest, TheWorkedExamplesShowWhatTheRemoteValuesAllow) {
    // The length of `shown` sets how many requests a case makes. `counters` must be just as long
    // when it is not empty, because it is indexed by request.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> remote;
        double every;
        bool rewarded;
        std::vector<bool> shown;
        // A refused request adds 1, and a mode 1 refusal adds another 1 inside the check. With
        // three free passes the counter goes 0, 2, 4: the requests at 0 and 2 are refused, the one
        // at 4 is allowed, and an allowed request that shows its ad leaves the counter at 4.
        std::vector<int32_t> counters;  // the skip counter before each request; empty: not checked
    };
    // In mode 2 a refused request restarts the interval too. At 10 s apart the third request comes
    // about 20 s after the ad that was shown, more than the 15 s needed, yet it is refused because
    // only 10 s have passed since the second one.
    const std::vector<Case> cases = {
        {"the built-in values allow every request", {}, 2, true, {true, true, true}, {0, 0, 0}},
        {"mode 1, three free passes after a rewarded ad",
         {{"free_inter_type", "1"}, {"free_inter_cnt", "3"}}, 2, true, {false, false, true, true}, {0, 2, 4, 4}},
        {"mode 1, two free passes: only the first refused", {{"free_inter_cnt", "2"}}, 2, true, {false, true, true}, {0, 2, 2}},
        {"mode 1, one free pass: only the first refused", {{"free_inter_cnt", "1"}}, 2, true, {false, true}, {0, 2}},
        {"mode 1 without a rewarded ad: allowed whatever the counter", {{"free_inter_cnt", "3"}}, 2, false, {true, true}, {0, 0}},
        {"mode 1 with zero passes and a rewarded ad: allowed", {{"free_inter_cnt", "0"}}, 2, true, {true, true}, {0, 0}},
        {"mode 2 every 10 s of 15: only the first", {{"free_inter_type", "2"}}, 10, false, {true, false, false, false}, {0, 0, 1, 2}},
        {"mode 2 every 20 s of 15: all", {{"free_inter_type", "2"}}, 20, false, {true, true, true}, {0, 0, 0}},
        {"mode 3: none", {{"free_inter_type", "3"}}, 20, false, {false, false}, {0, 1}},
        {"level 1: none, each adding 1", {{"free_inter_level", "1"}}, 20, false, {false, false, false}, {0, 1, 2}},
        {"no decimal integer reads as the default", {{"free_inter_type", "two"}, {"free_inter_cnt", ""}}, 2, true, {true, true}, {0, 0}},
        {"mode 2 with an unreadable interval: 15 s", {{"free_inter_type", "2"}, {"free_inter_time", "15s"}}, 10, false, {true, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // A shown ad takes no time on screen, so its callback fits into the single frame that
        // Requests waits.
        AdNetwork::SetOnScreenSeconds(0);
        // The preferences outlive the restart: each case starts from the built-in values.
        for (const char* key : {"free_inter_level", "free_inter_type", "free_inter_time", "free_inter_cnt"})
            Remote(key, RemoteConfigManager::REMOTE_DEFINES::DEFAULT_VALUE().at(key));
        // Written after the built-in values so that the case's own values win, and before Requests
        // starts the manager.
        for (const auto& [key, value] : c.remote) Remote(key, value);
        const std::vector<Request> requests = Requests(static_cast<int>(c.shown.size()), c.every, c.rewarded);
        EXPECT_EQ(Shown(requests), c.shown);
        for (size_t i = 0; i < requests.size(); ++i) {
            // Refused requests are held to this as well: whoever asked for the ad continues from
            // the callback, whether or not an ad was shown.
            EXPECT_TRUE(requests[i].callbackRan) << "request " << i + 1;
            if (!c.counters.empty()) {
                EXPECT_EQ(requests[i].counterBefore, c.counters[i]) << "request " << i + 1;
            }
        }
    }
}

// A forced request passes whatever the remote values say, and leaves the counter alone.
TEST_F(AdsPacingTest, AForcedRequestAlwaysPassesAndCountsNothing) {
    // Either of these two values alone would refuse a request that is not forced: level "0" is
    // below 9, and mode 3 allows none.
    Remote("free_inter_level", "9");
    Remote("free_inter_type", "3");
    AdsManager& ads = Start();
    Seconds(2);
    EXPECT_TRUE(ads.CanShowInter(true, "0"));
    ads.ShowInterstitial(true, [] {});
    EXPECT_EQ(ads.LastInterRequest().outcome, "shown");
    EXPECT_EQ(ads.FreePassInter(), 0);
}

// With no ad ready the request still completes: its callback, the time of the last interstitial
// moved to now, the counter raised, the no-fill fact, and a load a second later.
TEST_F(AdsPacingTest, ARequestWithoutAReadyAdCompletesAndAsksForALoad) {
    // Set before the manager starts, so that its very first load already finds no ad.
    AdNetwork::SetInterstitialOutcome(platform::InterstitialOutcome::NoFill);
    AdsManager& ads = Start();
    Seconds(0.5);
    // A scale that is neither 0 nor 1 shows below that the request did not stop game time and did
    // not reset it to normal speed either.
    platform::Time::SetTimeScale(0.5f);
    const size_t from = EventCount(), lines = AdsLineCount();
    const int loads = AdNetwork::InterstitialLoads();
    bool ran = false;
    ads.ShowInterstitial(false, [&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(ads.LastInterRequest().outcome, "no ad ready");
    // The time moves although nothing was shown, so a mode 2 interval would count from this
    // request as well.
    EXPECT_EQ(ads.LastShowInter(), clock_->UtcNow());
    EXPECT_EQ(ads.FreePassInter(), 1);
    EXPECT_TRUE(Reported("No_Ads!Inter", from));
    EXPECT_EQ(platform::Time::timeScale(), 0.5f);
    EXPECT_FALSE(platform::AudioListener::pause());
    EXPECT_TRUE(Traced("interstitial completed without an ad", lines));
    // The failing load routine already waits; once the wait is over it asks again.
    Seconds(1.1);
    EXPECT_GT(AdNetwork::InterstitialLoads(), loads);
}

// The check alone at its edges.
TEST(AdsPacingCheck, TheIntervalIsStrictAndTheFreePassCounterRisesOnlyOnAModeOneRefusal) {
    const platform::DateTime last(2026, 3, 14, 10, 0, 0, platform::DateTimeKind::Utc);
    AdsPacingValues mode2;
    mode2.type = 2;
    // The check changes this counter in place and all calls below share it, so their order
    // matters: it stays 0 through mode 2 and is 1 from the first mode 1 refusal on.
    int32_t counter = 0;
    EXPECT_FALSE(AdsPacing::Check(false, "0", mode2, last, last.AddSeconds(15), false, counter).allowed) << "15 s is not more than 15";
    EXPECT_TRUE(AdsPacing::Check(false, "0", mode2, last, last.AddSeconds(15.001), false, counter).allowed);
    EXPECT_TRUE(AdsPacing::Check(false, "0", mode2, platform::DateTime::MinValue(), last, false, counter).allowed) << "the first of a run";
    // Even the largest interval has to refuse after a million seconds. Arithmetic that overflowed
    // to a negative interval would let the request through.
    mode2.interval = std::numeric_limits<int64_t>::max();
    EXPECT_FALSE(AdsPacing::Check(false, "0", mode2, last, last.AddSeconds(1e6), false, counter).allowed) << "a huge interval";
    EXPECT_EQ(counter, 0);

    AdsPacingValues mode1;
    // The type is left at its default, which is mode 1. At counter 0 with one free pass the
    // request is refused and the counter becomes 1; at 1 the next request is allowed and the
    // counter stays. No time passes between the two, so the interval plays no part.
    mode1.freeCount = 1;
    EXPECT_FALSE(AdsPacing::Check(false, "0", mode1, last, last, true, counter).allowed);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(AdsPacing::Check(false, "0", mode1, last, last, true, counter).allowed);
    EXPECT_EQ(counter, 1);
    AdsPacingValues level;
    // The minimum is inclusive: level "0" is refused and level "1" passes. A forced request passes
    // even at "0". The level refusal leaves the counter alone here; the 1 it adds in the worked
    // examples comes from the manager.
    level.minLevel = 1;
    EXPECT_FALSE(AdsPacing::Check(false, "0", level, last, last, false, counter).allowed);
    EXPECT_TRUE(AdsPacing::Check(false, "1", level, last, last, false, counter).allowed);
    EXPECT_TRUE(AdsPacing::Check(true, "0", level, last, last, true, counter).allowed);
    EXPECT_EQ(counter, 1);
}

}  // namespace
}  // namespace gatehold
