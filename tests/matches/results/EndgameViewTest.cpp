// The PVP results: what a match settles when "Endgame" shows, the reveal, the coins paid once
// whichever way the view is left, and what its hiding restarts.
#include "matches/results/EndgameView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/data/BasicUserData.h"
#include "framework/data/IObserver.h"
#include "framework/data/UserSaveData.h"
#include "platform/Preferences.h"
#include "platform/Trace.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdNetwork.h"
#include "progression/CurrencyFacade.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "services/ads/NativeAds.h"
#include "services/analytics/TrackingManager.h"
#include "tests/matches/results/EndgameFixture.h"

namespace gatehold::test {
namespace {

using H = TriggerHandler;
// The two ends of the range that the sums stop at. The lower end has no positive twin: 0 - kMin is
// 2147483648, one more than kMax, so even a plain difference may need the cap.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class EndgameViewTest : public EndgameFixture {};

// Each match against the two-rank table unless the case writes its own; coins 30 a win and 10
// a streak win.
// What the view settled as it opened.
void ExpectSettled(const EndgameView& view, int32_t newTrophy, int32_t delta, int32_t streakAfter, int32_t winCoin,
                   int32_t streakCoin, int32_t total) {
    EXPECT_EQ(view.NewTrophy(), newTrophy);
    EXPECT_EQ(view.DeltaTrophy(), delta);
    EXPECT_EQ(view.WinStreakAfter(), streakAfter);
    EXPECT_EQ(view.WinCoin(), winCoin);
    EXPECT_EQ(view.WinStreakCoin(), streakCoin);
    // The total has its own parameter because it is not always the plain sum of the two parts:
    // kMax win coins and kMax streak coins still total kMax.
    EXPECT_EQ(view.TotalWinCoin(), total);
}

TEST_F(EndgameViewTest, EachResultSettlesTrophiesStreakRankAndCoinsAndRevealsThem) {
    struct Case {
        const char* name;
        // A row gives the trophy border, the points, the points per streak win and the coin
        // factor. With {0, 20, 1, 1.5f}, a win on a streak of 2 brings 20 + 2 * 1 = 22 trophies,
        // 30 * 1.5 = 45 coins and 2 * 10 * 1.5 = 30 streak coins.
        std::vector<RankRow> ranks;
        // The streak is signed: above 0 it counts wins in a row, below 0 losses in a row. A result
        // against the sign only brings it back to 0, so a win takes -4 to 0 and a loss takes 2 to
        // 0; from 0 the next result gives 1 or -1.
        int32_t trophy, streak, rank;
        bool win;
        // The opponent's trophies choose the row whose points count: 0 falls in the first row, 100
        // and 150 in the second.
        int32_t opponent;
        // The settlement.
        int32_t newTrophy, delta, streakAfter, winCoin, streakCoin, rankAfter;
        bool rankUpdate;
        // The reveal's end.
        const char* trophyText;
        // The streak the win was rewarded for, not the one it leads to: a win on 3 shows "(3)"
        // while streakAfter is 4. A losing streak and a lost match show "(0)".
        const char* streakText;
        // The most cups in the air at one time: one per trophy won but at most 10, so 8 trophies
        // give 8, 15 give 10 and a loss gives none.
        int32_t cups;
    };
    // A loss costs the points of the player's own rank less half of the opponent's, and never
    // turns into a gain: 20 - 30 / 2 = 5 are lost, while 20 - 50 / 2 is below 0 and costs nothing.
    // The delta is what really left the player, so with 3 trophies and 5 to lose it is -3.
    const std::vector<Case> cases = {
        {"a win on a streak of 3 against rank 1's 20 and 1", TwoRanks(), 0, 3, 1, true, 0, 23, 23, 4, 30, 30, 1, false, "+23", "(3)", 10},
        {"a win after four losses adds no streak points and ends the losing streak", TwoRanks(), 0, -4, 1, true, 0, 20, 20, 0, 30, 0, 1,
         false, "+20", "(0)", 10},
        {"a loss, own rank's 20 less half the opponent's 30", TwoRanks(), 50, 0, 1, false, 100, 45, -5, -1, 0, 0, 1, false, "0", "(0)", 0},
        {"a loss to a rank of 50 points loses nothing", {{0, 20, 1, 1}, {100, 50, 1, 1}}, 50, 2, 1, false, 100, 50, 0, 0, 0, 0, 1, false,
         "+0", "(0)", 0},
        {"a loss at 3 trophies floors at 0", TwoRanks(), 3, -1, 1, false, 100, 0, -3, -2, 0, 0, 1, false, "0", "(0)", 0},
        {"streak coins at a factor of 1.5", {{0, 20, 1, 1.5f}}, 0, 2, 1, true, 0, 22, 22, 3, 45, 30, 1, false, "+22", "(2)", 10},
        {"halves round to even: 37.5 coins, 12.5 streak coins", {{0, 20, 1, 1.25f}}, 0, 1, 1, true, 0, 21, 21, 2, 38, 12, 1, false, "+21",
         "(1)", 10},
        {"halves round to even: 20 less 13.5 loses 6", {{0, 20, 1, 1}, {100, 27, 1, 1}}, 50, 0, 1, false, 100, 44, -6, -1, 0, 0, 1, false,
         "0", "(0)", 0},
        {"15 trophies fly 10 cups", {{0, 15, 0, 1}}, 0, 0, 1, true, 0, 15, 15, 1, 30, 0, 1, false, "+15", "(0)", 10},
        {"8 trophies fly 8 cups", {{0, 8, 0, 1}}, 0, 0, 1, true, 0, 8, 8, 1, 30, 0, 1, false, "+8", "(0)", 8},
        {"crossing a rank border up", TwoRanks(), 90, 0, 1, true, 0, 110, 20, 1, 30, 0, 2, true, "+20", "(0)", 10},
        {"crossing a rank border down", TwoRanks(), 100, 0, 2, false, 0, 80, -20, -1, 0, 0, 1, true, "0", "(0)", 0},
        {"staying in the rank", TwoRanks(), 10, 0, 1, true, 150, 40, 30, 1, 30, 0, 1, false, "+30", "(0)", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRanks(c.ranks);
        SetPlayer(c.trophy, c.streak, c.rank);
        // A best of 40 lies between the outcomes, so both sides of the rule are met: ending at 110
        // raises it, ending at 23 leaves it alone.
        UserProperty::SetMaxTrophy(StatValue(40));
        // The trigger outlives a case. Left on by the border crossing, it would make the next case
        // look like a rank change too.
        TriggerManager::Off(H::kRankUpdate);

        EndgameView* view = ShowResults(c.win, c.opponent);
        ASSERT_NE(view, nullptr);
        ExpectSettled(*view, c.newTrophy, c.delta, c.streakAfter, c.winCoin, c.streakCoin, c.winCoin + c.streakCoin);
        EXPECT_EQ(UserProperty::Trophy().AsInt(), c.newTrophy);
        EXPECT_EQ(UserProperty::MaxTrophy().AsInt(), std::max(40, c.newTrophy));
        EXPECT_EQ(UserProperty::WinStreak().AsInt(), c.streakAfter);
        EXPECT_EQ(UserProperty::Rank().AsInt(), c.rankAfter);
        EXPECT_EQ(UserProperty::LastRank().AsInt(), c.rank) << "the old rank, whether or not it changed";
        EXPECT_EQ(TriggerManager::IsOn(H::kRankUpdate), c.rankUpdate);
        EXPECT_EQ(view->CoinsPaid(), 0) << "the coins wait for the player";

        int32_t cups = 0;
        // The loop stops as soon as the next button shows, and 600 frames bound it so that a stuck
        // reveal fails instead of hanging. The cups are gone by the end, so their peak has to be
        // gathered on the way.
        for (int i = 0; i < 600 && !view->NextShown(); ++i) {
            Frame();
            cups = std::max(cups, view->CupsFlying());
        }
        ASSERT_TRUE(view->NextShown());
        EXPECT_EQ(cups, c.cups);
        // Trophies taken away read "0" and a loss that costs nothing reads "+0"; the text does not
        // tell the amount lost.
        EXPECT_EQ(view->trophyText->text, c.trophyText);
        EXPECT_EQ(view->winStreakText->text, c.streakText);
        EXPECT_EQ(view->coinText->text, std::to_string(c.winCoin));
        EXPECT_EQ(view->coinStreakText->text, std::to_string(c.streakCoin));
        EXPECT_EQ(view->coinTotalText->text, c.win ? std::to_string(c.winCoin + c.streakCoin) : "0");
        EXPECT_TRUE(view->nextButton->gameObject().ActiveSelf());
        EXPECT_EQ(view->x2Button->gameObject().ActiveSelf(), c.win) << "a loss offers only the next button";
        EXPECT_EQ(view->winTitle->ActiveSelf(), c.win);
        EXPECT_EQ(view->loseTitle->ActiveSelf(), !c.win);
    }
}

// The other player's trophies and the tuning come from outside: every sum stops at the 32-bit
// range instead of wrapping (the sanitizer build stops on a wrap).
TEST_F(EndgameViewTest, TrophyStreakAndCoinSumsSaturate) {
    struct Case {
        const char* name;
        std::vector<RankRow> ranks;
        int32_t coinWin, coinWinStreak;
        int32_t trophy, streak;
        bool win;
        int32_t opponent;
        int32_t newTrophy, delta, streakAfter, winCoin, streakCoin, total;
    };
    // In the first case only 5 more trophies fit above kMax - 5, so the delta is 5 whatever the
    // rank's points. In the third, kMin + 20 is still negative and is floored to 0; that rise of
    // 2147483648 is capped to kMax. An opponent above the last border simply gets the last row,
    // hence 30 trophies.
    const std::vector<Case> cases = {
        {"a win near the top of the range", {{0, kMax, kMax, 2}}, kMax, kMax, kMax - 5, kMax, true, kMax, kMax, 5, kMax, kMax, kMax, kMax},
        {"a loss at the bottom of the streak range", {{0, kMax, 1, 1}}, 30, 10, 10, kMin, false, 0, 0, -10, kMin, 0, 0, 0},
        {"a damaged negative trophy count", TwoRanks(), 30, 10, kMin, 0, true, 0, 0, kMax, 1, 30, 0, 30},
        {"an opponent far above every rank", TwoRanks(), 30, 10, 0, 0, true, kMax, 30, 30, 1, 30, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRanks(c.ranks, c.coinWin, c.coinWinStreak);
        SetPlayer(c.trophy, c.streak);
        // The wallet carries over from case to case, so each payment is measured from here. It is
        // a double, which holds whole numbers far beyond kMax exactly, so the comparison below
        // needs no tolerance.
        const double coinsBefore = Coin::Value();
        EndgameView* view = ShowResults(c.win, c.opponent);
        ASSERT_NE(view, nullptr);
        ExpectSettled(*view, c.newTrophy, c.delta, c.streakAfter, c.winCoin, c.streakCoin, c.total);
        RevealAll(*view);
        EXPECT_EQ(view->coinTotalText->text, c.win ? std::to_string(c.total) : "0") << "the count-up ends on the sum";
        if (c.win) {
            view->WatchAds();
            // The choice also protects the test itself: 2 * kMax would overflow here, in the
            // expected value.
            EXPECT_EQ(view->CoinsPaid(), c.total == kMax ? kMax : 2 * c.total) << "the doubling saturates too";
            EXPECT_EQ(Coin::Value(), coinsBefore + view->CoinsPaid());
        }
    }
}

// Records, at each coin notification, whether the two files the double changes still hold
// what they held before it.
struct FileWatch : IObserver {
    // The comparison is handed in as a function, so the watch needs to know neither the files nor
    // their earlier contents.
    explicit FileWatch(std::function<bool()> unchanged) : unchanged(std::move(unchanged)) {}
    void OnNotify(IObservable*, const Scopes&) override {
        // Nothing is recorded until the test arms the watch, so notifications before the payment
        // cannot add entries.
        if (armed) heard.push_back(unchanged());
    }
    std::function<bool()> unchanged;
    bool armed = false;
    // One entry per notification, so comparing with {true} checks two things at once: that there
    // was exactly one, and that the files were still unchanged when it came.
    std::vector<bool> heard;
};

TEST_F(EndgameViewTest, CoinsArePaidOncePerShowingWhicheverWayTheViewIsLeft) {
    // "next", "double", "skip" (a double whose video is closed early) and "late" (the video
    // asked for in the first showing answering now).
    struct Case {
        const char* name;
        // The actions run in order on the same view object, also after it was left. That is how a
        // second press or a late video reaches a view that has already paid.
        std::vector<const char*> first;   // in the first showing
        std::vector<const char*> second;  // in a second showing, when not empty
        double coins;
        int32_t coopPlayTime;
    };
    // Each case starts at 100 coins and a win is worth 30, so next ends at 130 and a double at
    // 160. In the last case the late video must count for nothing: taken as a double it would give
    // 130 + 60 = 190 and a play time of 1, not 160 and 0.
    const std::vector<Case> cases = {
        {"next", {"next"}, {}, 130, 0},
        {"next twice", {"next", "next"}, {}, 130, 0},
        {"double", {"double"}, {}, 160, 1},
        {"double twice", {"double", "double"}, {}, 160, 1},
        {"next then double", {"next", "double"}, {}, 130, 0},
        {"double then next", {"double", "next"}, {}, 160, 1},
        {"a skipped double, then next", {"skip", "next"}, {}, 130, 0},
        {"a skipped double, then double", {"skip", "double"}, {}, 160, 1},
        {"the video answering after next", {"next", "late"}, {}, 130, 0},
        {"the video answering in the next showing", {"next"}, {"late", "next"}, 160, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adding the difference brings the wallet back to exactly 100, whatever the case before
        // paid.
        Coin::AddValue(100 - Coin::Value(), true);
        UserSaveData::Ins()->coopPlayTimeForSearching = 0;
        SetPlayer(0, 0);
        EndgameView* view = ShowResults(true, 0);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->TotalWinCoin(), 30);
        // The number must be read now: the same view serves both showings, and only this value
        // tells a late answer which one it belongs to.
        const uint64_t firstShowing = view->Showing();
        auto run = [&](const std::vector<const char*>& actions) {
            // Copying each action into a std::string makes the comparisons below compare text; two
            // const char* would compare addresses.
            for (const std::string action : actions) {
                if (action == "next") view->Continue();
                if (action == "double") view->WatchAds();
                // Calls the video's answer directly with the first showing's number, so no video
                // has to be pending for it to arrive late.
                if (action == "late") view->OnRewardedAd(firstShowing, true);
                if (action == "skip") {
                    platform::AdNetwork::SetRewardedOutcome(platform::RewardedOutcome::Closed);
                    view->WatchAds();
                    // The outcome is shared by the whole process, so it goes back at once;
                    // otherwise a "double" after a "skip" would be closed early as well.
                    platform::AdNetwork::SetRewardedOutcome(platform::RewardedOutcome::Rewarded);
                    EXPECT_TRUE(view->IsShowing()) << "a skipped video leaves the view as it is";
                }
            }
        };
        run(c.first);
        if (!c.second.empty()) {
            SetPlayer(0, 0);
            // Checks that the view is reused. With a fresh object, the late answer would not be
            // tested against a second showing.
            ASSERT_EQ(ShowResults(true, 0), view);
            run(c.second);
        }
        EXPECT_EQ(Coin::Value(), c.coins);
        EXPECT_EQ(UserSaveData::Ins()->coopPlayTimeForSearching, c.coopPlayTime);
        EXPECT_TRUE(views_->CurrentShow("Main"));
    }
}

TEST_F(EndgameViewTest, TheDoubledCoinsAndTheSearchTimeAreOneWrite) {
    SetPlayer(0, 0);
    UserSaveData::Ins()->coopPlayTimeForSearching = 0;
    // Both blocks are written first, so that no change waiting from the setup can pass for one
    // made by the double.
    UserSaveData::Ins()->Save();
    UserCurrency::Ins()->Save();
    EndgameView* view = ShowResults(true, 0);
    ASSERT_NE(view, nullptr);
    // Read after the view has opened, because opening it already writes the trophies and the
    // streak. What differs later comes from the double.
    const std::string saveBefore = Stored("UserSaveData");
    const std::string walletBefore = Stored("UserCurrency");
    FileWatch watch([&] { return Stored("UserSaveData") == saveBefore && Stored("UserCurrency") == walletBefore; });
    Coin::Subscibe(&watch);
    watch.armed = true;
    // The log keeps its earlier lines, so only those from this index on belong to the double.
    const size_t analyticsFrom = platform::AnalyticsLog::Lines().size();
    view->WatchAds();
    // The watch lives on this test's stack and its function refers to local strings, so it has to
    // be taken off before they go.
    Coin::Unsubcribe(&watch);
    std::vector<std::string> earned;
    const auto lines = platform::AnalyticsLog::Lines();
    for (size_t i = analyticsFrom; i < lines.size(); ++i)
        if (lines[i]["backend"] == "GameAnalytics") {
            const std::string progression = lines[i]["params"]["progression"].get<std::string>();
            // Other progression texts may be sent along the way; only the ones that report a
            // source of currency are compared. The 60 at the end is twice the 30 coins won.
            if (progression.find("!Source!") != std::string::npos) earned.push_back(progression);
        }
    EXPECT_EQ(earned, std::vector<std::string>{"1!Source!Ads!Result_Rewardx2!Coin!60"}) << "the amount paid, reported once";
    EXPECT_EQ(watch.heard, std::vector<bool>{true}) << "nothing is written before both blocks hold the change";
    EXPECT_NE(Stored("UserSaveData"), saveBefore);
    EXPECT_NE(Stored("UserCurrency"), walletBefore);

    Restart();  // killed right after the write, without a quit
    EXPECT_EQ(Coin::Value(), 160);
    EXPECT_EQ(UserSaveData::Ins()->coopPlayTimeForSearching, 1);
}

TEST_F(EndgameViewTest, ADoubleWithNoCoinsStillCountsTheVideoAndPaysNothing) {
    // With 0 for both the win and the streak coins, the double has nothing to multiply. The
    // watched video is still counted and the view still closes to "Main".
    WriteRanks(TwoRanks(), 0, 0);
    SetPlayer(0, 0);
    UserSaveData::Ins()->coopPlayTimeForSearching = 0;
    EndgameView* view = ShowResults(true, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->TotalWinCoin(), 0);
    view->WatchAds();
    EXPECT_EQ(UserSaveData::Ins()->coopPlayTimeForSearching, 1);
    EXPECT_EQ(Coin::Value(), 100);
    EXPECT_EQ(view->CoinsPaid(), 0);
    EXPECT_TRUE(views_->CurrentShow("Main"));
}

// The result is applied as the view shows, so a kill during the reveal keeps it and loses only
// the coins; a quit pays the plain coins as the next button would, once.
TEST_F(EndgameViewTest, AQuitPaysTheOwedCoinsAndAKillPaysNone) {
    struct Case {
        const char* name;
        bool pressNext;
        bool quit;
        double coins;
    };
    for (const Case& c : {Case{"a kill during the reveal", false, false, 100}, Case{"a quit during the reveal", false, true, 130},
                          Case{"a quit after next", true, true, 130}}) {
        SCOPED_TRACE(c.name);
        // Every case ends in a restart, so each one starts over from empty storage, and the types,
        // the layouts and the UI root are set up again before a view can show.
        Wipe();
        RegisterGameTypes();
        RegisterLayouts();
        BuildUiRoot();
        SetPlayer(0, 0);
        EndgameView* view = ShowResults(true, 0);
        ASSERT_NE(view, nullptr);
        // Half a second in, the trophies are settled but the coins have not started to count, so
        // the 30 coins are still owed.
        Frames(30);
        if (c.pressNext) view->Continue();
        // Only a quit lets the view pay what it owes. Without it, the restart below stands for a
        // kill and the coins stay at 100. After next there is nothing left to pay, so the third
        // case ends at 130 and not at 160.
        if (c.quit) platform::Engine::Quit();
        Restart();
        EXPECT_EQ(Coin::Value(), c.coins);
        EXPECT_EQ(UserProperty::Trophy().AsInt(), 20) << "the trophies were written as the view showed";
        EXPECT_EQ(UserProperty::WinStreak().AsInt(), 1);
    }
}

TEST_F(EndgameViewTest, TheTraceTellsTheResultAndEachPayment) {
    std::vector<std::string> lines;
    const int listener = platform::Trace::Add([&](int64_t, const std::string& line) {
        // Finding the prefix at position 0 means the line starts with it, which leaves out all
        // other trace lines.
        if (line.rfind("match: results:", 0) == 0) lines.push_back(line);
    });
    SetPlayer(0, 0);
    ShowResults(true, 0)->Continue();
    // 90 trophies and a streak of 2 bring 20 + 2 = 22 trophies, past the border at 100 and into
    // rank 2. The 30 + 2 * 10 = 50 coins are doubled to 100, so the wallet goes from 130 to 230.
    SetPlayer(90, 2);
    ShowResults(true, 0)->WatchAds();
    // The stored rank of 2 does not fit 3 trophies. The settlement works the rank out from the new
    // count, so the trace tells a fall from 2 to 1. A payment of 0 coins is traced too.
    SetPlayer(3, 0, 2);
    ShowResults(false, 100)->Continue();
    SetPlayer(0, 0);
    ShowResults(true, 0);
    // The last view is neither continued nor doubled, so the quit is what pays its 30 coins.
    platform::Engine::Quit();
    // The listener writes into a local vector and must not outlive this test.
    platform::Trace::Remove(listener);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "match: results: win, trophies 0 -> 20 (+20), streak 1, rank 1 -> 1, coins 30 + 0 streak = 30",
                         "match: results: next pays 30 coins: 100 -> 130",
                         "match: results: win, trophies 90 -> 112 (+22), streak 3, rank 1 -> 2, coins 30 + 20 streak = 50",
                         "match: results: double pays 100 coins: 130 -> 230",
                         "match: results: loss, trophies 3 -> 0 (-3), streak -1, rank 2 -> 1, coins 0 + 0 streak = 0",
                         "match: results: next pays 0 coins: 230 -> 230",
                         "match: results: win, trophies 0 -> 20 (+20), streak 1, rank 1 -> 1, coins 30 + 0 streak = 30",
                         "match: results: quit pays 30 coins: 230 -> 260",
                     }));
}

// What shows after N frames of 1/60 s: the title at 0.2 s, the cups at 0.7 s, the coins at
// 1.2 s counting for a second each (the streak bonus only when there is one), then the buttons.
TEST_F(EndgameViewTest, TheRevealShowsEachStepInTurn) {
    struct Sample {
        int frame;
        bool title, trophy, cups, rewards, next;
        const char* coins;
        const char* streakCoins;
        const char* total;
    };
    struct Case {
        const char* name;
        bool win;
        int32_t streak;
        // Frames must rise within a case, since the loop below steps only the difference from the
        // sample before.
        std::vector<Sample> samples;
    };
    // nullptr: not looked at (a count in progress).
    const char* const counting = nullptr;
    // With a streak bonus the counts run from 1.2 to 2.2 s, to 3.2 s and to 4.2 s. Frames 100, 150
    // and 200 are 1.67, 2.5 and 3.33 s, so each falls inside one count, and 270 is 4.5 s, past
    // them all. Without a bonus the total takes the second slot, so frame 200 is already past the
    // end.
    const std::vector<Case> cases = {
        {"a win with a streak bonus",
         true,
         2,
         {{6, false, false, false, false, false, "0", "0", "0"},
          {30, true, true, false, false, false, "0", "0", "0"},
          {54, true, true, true, false, false, "0", "0", "0"},
          {100, true, true, false, true, false, counting, "0", "0"},
          {150, true, true, false, true, false, "30", counting, "0"},
          {200, true, true, false, true, false, "30", "20", counting},
          {270, true, true, false, true, true, "30", "20", "50"}}},
        {"a win without a streak goes straight to the total",
         true,
         0,
         {{150, true, true, false, true, false, "30", "0", counting}, {200, true, true, false, true, true, "30", "0", "30"}}},
        {"a loss shows the next button with the coins at 0",
         false,
         0,
         {{30, true, true, false, false, false, "0", "0", "0"}, {60, true, true, false, true, true, "0", "0", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPlayer(50, c.streak);
        EndgameView* view = ShowResults(c.win, 0);
        ASSERT_NE(view, nullptr);
        int frame = 0;
        for (const Sample& s : c.samples) {
            SCOPED_TRACE("frame " + std::to_string(s.frame));
            Frames(s.frame - frame);
            frame = s.frame;
            EXPECT_EQ((c.win ? view->winTitle : view->loseTitle)->ActiveSelf(), s.title);
            EXPECT_EQ(view->trophyText->gameObject().ActiveSelf(), s.trophy);
            EXPECT_EQ(view->CupsFlying() > 0, s.cups);
            EXPECT_EQ(view->rewardZone->ActiveSelf(), s.rewards);
            EXPECT_EQ(view->NextShown(), s.next);
            EXPECT_EQ(view->nextButton->gameObject().ActiveSelf(), s.next);
            // Until the reward zone shows, the coin texts of a sample are not compared.
            if (!s.rewards) continue;
            const std::pair<const char*, platform::Text*> texts[] = {
                {s.coins, view->coinText.Get()}, {s.streakCoins, view->coinStreakText.Get()}, {s.total, view->coinTotalText.Get()}};
            for (const auto& [expected, text] : texts)
                if (expected) {
                    EXPECT_EQ(text->text, expected);
                }
        }
    }
}

// The first matches guide the player; each results view's hiding takes one guided match off
// and arms the currency gift.
TEST_F(EndgameViewTest, HidingRestartsTheTutorialUntilItEndsAndArmsTheGift) {
    UserSaveData* save = UserSaveData::Ins();
    ASSERT_EQ(save->tutorialTimes, 3);
    const int32_t ratingBefore = save->ratingCount;
    for (int32_t shown = 1; shown <= 3; ++shown) {
        SCOPED_TRACE("results view " + std::to_string(shown));
        // Turned off in each round, so that finding it on below proves that this hiding armed it,
        // not an earlier one.
        TriggerManager::Off(H::kCurrencyGift);
        save->tutorialStep = 2;
        SetPlayer(0, 0);
        // The tap needs the button on screen, and it appears only at the end of the reveal. Unlike
        // a direct Continue, the tap also covers the layout's link from button to view.
        RevealAll(*ShowResults(true, 0));
        Script("tap Endgame/Next\n");
        EXPECT_TRUE(views_->CurrentShow("Main"));
        EXPECT_TRUE(TriggerManager::IsOn(H::kCurrencyGift));
        EXPECT_EQ(save->tutorialTimes, 3 - shown);
        EXPECT_EQ(save->TutorialEnded(), shown == 3);
        EXPECT_EQ(save->ratingCount, ratingBefore + shown);
    }
}

TEST_F(EndgameViewTest, TheShippedLayoutHasEveryPartAndTheButtonsAtItsTop) {
    EndgameView* view = ShowResults(true, 0);
    ASSERT_NE(view, nullptr);
    std::vector<std::string> missing;
    view->MissingParts(missing);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_EQ(&view->nextButton->gameObject(), view->gameObject().Find("Next"));
    EXPECT_EQ(&view->x2Button->gameObject(), view->gameObject().Find("Double"));

    view->winSfx = nullptr;
    view->trophyCup = nullptr;
    missing.clear();
    view->MissingParts(missing);
    // The names come in the order in which the view checks its parts, not in the order they were
    // cleared above.
    EXPECT_EQ(missing, (std::vector<std::string>{"trophyCup", "winSfx"}));

    RevealAll(*view);
    // The two parts are still cleared here, so this also shows that the reveal and the payment
    // work without the cup and the win sound: 100 + 2 * 30 = 160.
    Script("tap Endgame/Double\n");
    EXPECT_EQ(Coin::Value(), 160);

    WriteAds(false);
    view = ShowResults(true, 0);
    RevealAll(*view);
    EXPECT_TRUE(view->nextButton->gameObject().ActiveSelf());
    EXPECT_FALSE(view->x2Button->gameObject().ActiveSelf()) << "no video to double with while ads are off";
}

// The game-analytics texts sent so far.
std::vector<std::string> Progressions() {
    std::vector<std::string> out;
    // Some lines carry no progression text, so its presence is checked before it is read as a
    // string.
    for (const auto& line : platform::AnalyticsLog::Lines("GameAnalytics"))
        if (line["params"].contains("progression")) out.push_back(line["params"]["progression"].get<std::string>());
    return out;
}

// The end-of-match interstitial is asked for once the result is settled, between the match
// status and the wave report, from the second match on.
TEST_F(EndgameViewTest, TheInterstitialIsOfferedOnceTheResultIsSettledFromTheSecondMatchOn) {
    struct Case {
        const char* what;
        const char* gameConfig;
        // The counts already include the match whose result is shown: 0 and 1 is the first match,
        // 1 and 1 the second.
        int32_t wins, losses, removeAds;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"shipped switches", "{}", 1, 1, 0, false},
        {"after the first match", R"({"ENABLE_INTER": true})", 0, 1, 0, false},
        {"after the second match", R"({"ENABLE_INTER": true})", 1, 1, 0, true},
        {"ads removed", R"({"ENABLE_INTER": true})", 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Preferences::SetString("game_config", c.gameConfig);
        SetPlayer(0, 0);
        UserProperty::SetWinCount(StatValue(c.wins));
        UserProperty::SetLoseCount(StatValue(c.losses));
        UserProperty::SetRemoveAds(StatValue(c.removeAds));
        std::vector<std::string> asked;
        // The hook runs inside the call that asks for the ad, so it catches the order of events:
        // the last text sent by then and the trophies already stored. Reading 20 there shows that
        // the win was settled before the ad was asked for.
        NativeAds::forwarded = [&asked](const std::string& call) {
            const std::vector<std::string> sent = Progressions();
            asked.push_back(call + " after " + (sent.empty() ? "" : sent.back()) + ", trophies " +
                            std::to_string(UserProperty::Trophy().AsInt()));
        };
        EndgameView* view = ShowResults(true, 0);
        // The hook holds a reference to this round's vector, so it is cleared before the vector
        // goes.
        NativeAds::forwarded = nullptr;
        ASSERT_NE(view, nullptr);
        const std::string status = std::to_string(BasicUserData::Ins()->matchNum) + "!Battle!Win";
        EXPECT_EQ(asked, c.offered ? std::vector<std::string>{"ShowInterstitial after " + status + ", trophies 20"}
                                   : std::vector<std::string>{});
        EXPECT_NE(Progressions().back().find("!Mode!Battle!"), std::string::npos) << "the wave report follows";
    }
}

// The double-coin fact tells the coins the video paid, saturating as the payment does.
TEST_F(EndgameViewTest, TheDoubleCoinFactTellsTheCoinsTheVideoPaid) {
    // 30 doubles to 60, while kMax stays at kMax. With no streak and no streak coins, the win
    // coins are the whole amount.
    for (const int32_t coinWin : {30, kMax}) {
        SCOPED_TRACE(coinWin);
        WriteRanks(TwoRanks(), coinWin, 0);
        SetPlayer(0, 0);
        EndgameView* view = ShowResults(true, 0);
        ASSERT_NE(view, nullptr);
        RevealAll(*view);
        // Counted after the reveal, so that the match's own reports are left out and the double
        // must add exactly one text.
        const size_t from = Progressions().size();
        view->WatchAds();
        const std::vector<std::string> sent = Progressions();
        ASSERT_EQ(sent.size(), from + 1);
        // The expected text goes through a float as well. A float cannot hold 2147483647 and
        // rounds it to 2147483648, so text made from the integer could differ.
        EXPECT_EQ(sent.back(), "1!Source!Ads!Result_Rewardx2!Coin!" +
                                   TrackingManager::NumberText(static_cast<float>(view->CoinsPaid())));
    }
}

}  // namespace
}  // namespace gatehold::test
