#include "progression/main/CoopButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/UserCurrency.h"
#include "matches/modes/CoopMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Network.h"
#include "platform/services/AdNetwork.h"
#include "progression/CurrencyFacade.h"
#include "progression/main/MainView.h"
#include "presentation/views/DialogManager.h"
#include "services/IAPOfferDialog.h"
#include "services/IAPPackage.h"
#include "tests/progression/main/MainScreenSession.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::LogLevel;
using platform::AdNetwork;
using platform::RewardedOutcome;

// The shipped tuning: 5 plays, 60 minutes to the refill, 20 diamonds a refill; a new player
// holds 20 diamonds.
constexpr int32_t kMostPlays = 5;
constexpr int32_t kCost = 20;

class CoopButtonTest : public test::MainScreenSession {
protected:
    // A named player on the main screen at 10:00 (local time is UTC in a run).
    void Ready() {
        Restart("2026-12-25T10:00:00Z");
        GiveName();
        ASSERT_EQ(GameConfig::Ins()->coopMaxPlayTime, kMostPlays);
        ASSERT_EQ(GameConfig::Ins()->coopPlayTimeCost, kCost);
        ASSERT_EQ(GameConfig::Ins()->coopRefreshMinutes, 60);
    }

    // A run on the same data folder, started at `now`.
    void Restart(const std::string& now) {
        Boot(now);
        clock_ = std::dynamic_pointer_cast<platform::FakeWallClock>(platform::WallClock::Current());
        ASSERT_TRUE(clock_);
    }

    static CoopButton* Button() {
        platform::GameObject* node = ViewManager::Ins()->FindView<MainView>("Main")->gameObject().Find("Coop");
        return node ? node->GetComponent<CoopButton>() : nullptr;
    }
    static UserSaveData* Save() { return UserSaveData::Ins(); }
    static GameManager* Manager() { return platform::Engine::FindObjectOfType<GameManager>(); }

    // Every play spent as match starts spend them, then a frame.
    void SpendAll() {
        while (Save()->coopPlayTime > 0) Save()->UpdateCoopPlayTime();
        Frames(1);
    }
    static void SetCash(double value) { Cash::AddValue(value - Cash::Value(), true); }
    static bool Showing(const platform::ObjectRef<platform::GameObject>& node) { return node->ActiveInHierarchy(); }
    static bool PlayUsable() { return Button()->playButton->interactable; }
    static std::string TextOf(const platform::ObjectRef<platform::Text>& text) { return text->text; }
    static std::string CountDownText() { return Button()->countDownTime->timeText->text; }
    static bool HandShown() { return Button()->tutorialHandTouch->gameObject().ActiveSelf(); }

    // The game-analytics progressions reported from line `from` on.
    static std::vector<std::string> Progressions(size_t from) {
        std::vector<std::string> out;
        const auto lines = platform::AnalyticsLog::Lines("GameAnalytics");
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i]["params"].contains("progression")) out.push_back(lines[i]["params"]["progression"].get<std::string>());
        return out;
    }
    static size_t Reported() { return platform::AnalyticsLog::Lines("GameAnalytics").size(); }

    // The button as a player with no play left sees it.
    static void ExpectCountdownShown() {
        CoopButton* button = Button();
        EXPECT_TRUE(Showing(button->countDownNode));
        EXPECT_TRUE(Showing(button->buyNode));
        EXPECT_TRUE(Showing(button->adNode));
        EXPECT_FALSE(Showing(button->playNode));
        EXPECT_FALSE(PlayUsable());
    }
    // ... and with plays left.
    static void ExpectPlaysShown(int32_t plays) {
        CoopButton* button = Button();
        EXPECT_TRUE(Showing(button->playNode));
        EXPECT_TRUE(PlayUsable());
        EXPECT_EQ(TextOf(button->playTimeText), std::to_string(plays) + "/5 plays");
        EXPECT_FALSE(Showing(button->countDownNode));
        EXPECT_FALSE(Showing(button->buyNode));
        EXPECT_FALSE(Showing(button->adNode));
    }

    std::shared_ptr<platform::FakeWallClock> clock_;
};

TEST_F(CoopButtonTest, TheShippedLayoutWiresEveryPartAndANewPlayerSeesAFullAllowance) {
    test::LogRecorder log;
    Ready();
    CoopButton* button = Button();
    ASSERT_NE(button, nullptr);
    std::vector<std::string> missing;
    button->MissingParts(missing);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    EXPECT_TRUE(button->tutorialHandTouch);
    EXPECT_TRUE(button->buyNode);
    EXPECT_TRUE(button->adNode);
    EXPECT_EQ(Save()->coopPlayTime, kMostPlays);
    ExpectPlaysShown(kMostPlays);
    EXPECT_EQ(TextOf(button->buyCostText), "20");
    EXPECT_FALSE(log.Has(LogLevel::Error, "Coop")) << "the layout and its button calls load without a problem";
}

// The last play spent starts the countdown at now + coopRefreshMinutes; the button shows it
// counting down, with the price of a refill and the video.
TEST_F(CoopButtonTest, SpendingTheLastPlayShowsTheCountdownCounting) {
    Ready();
    Save()->coopPlayTime = 1;
    const DateTime spent = clock_->LocalNow();
    Save()->UpdateCoopPlayTime();
    EXPECT_TRUE(Save()->countDownPlayTime);
    EXPECT_EQ(Save()->coopNextRefreshTime, spent.AddMinutes(60));
    ExpectCountdownShown();
    EXPECT_EQ(CountDownText(), "01:00:00") << "shown at once, before a frame";
    Script("seconds 2.5\n");
    EXPECT_EQ(CountDownText(), "59:58");
    const std::string dump = Dump();
    for (const char* line : {"Time: text \"59:58\"\n", "Cost: text \"20\"\n", "Caption: text \"Refill in\"\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
    EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;
}

// The frame that finds the refill time reached (at it exactly or any time after) refills the
// plays once and makes the button usable; a frame before it changes nothing.
TEST_F(CoopButtonTest, ThePlaysRefillOnTheFirstFrameAtOrAfterTheRefillTime) {
    Ready();
    struct Case {
        const char* what;
        double secondsAfter;  // the clock's place against the refill time at the frame
        bool refilled;
    };
    const Case cases[] = {
        {"a second early", -1, false},
        {"exactly at the refill time", 0, true},
        {"a day late", 86400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpendAll();
        const DateTime refill = Save()->coopNextRefreshTime;
        clock_->Set(refill.AddSeconds(c.secondsAfter));
        // The session moves the clock after each frame: this frame's check sees the time set.
        Frames(1);
        if (!c.refilled) {
            EXPECT_EQ(Save()->coopPlayTime, 0);
            EXPECT_TRUE(Save()->countDownPlayTime);
            ExpectCountdownShown();
            clock_->Set(refill);
            Frames(1);
        }
        EXPECT_EQ(Save()->coopPlayTime, kMostPlays);
        EXPECT_FALSE(Save()->countDownPlayTime);
        EXPECT_FALSE(Save()->dirty) << "the refill is written at once";
        ExpectPlaysShown(kMostPlays);
        // Once: a play spent after it is not refilled by the same countdown.
        Save()->coopPlayTime = 3;
        Frames(2);
        EXPECT_EQ(Save()->coopPlayTime, 3);
        Save()->coopPlayTime = kMostPlays;
    }
}

TEST_F(CoopButtonTest, AMainScreenShownAfterTheRefillTimeShowsTheRefilledPlaysAtOnce) {
    Ready();
    SpendAll();
    ViewManager::Ins()->HideCurrentView();
    clock_->AdvanceSeconds(2 * 3600);
    ViewManager::Ins()->Show("Main");
    EXPECT_EQ(Save()->coopPlayTime, kMostPlays);
    ExpectPlaysShown(kMostPlays);
}

TEST_F(CoopButtonTest, BuyingWithEnoughDiamondsRefillsAtOnceAndStopsTheCountdown) {
    Ready();
    SpendAll();
    SetCash(kCost + 3);
    const size_t from = Reported();
    Script("tap Main/Coop/Buy\nframes 1\n");
    EXPECT_EQ(Cash::Value(), 3);
    EXPECT_EQ(Save()->coopPlayTime, kMostPlays);
    EXPECT_FALSE(Save()->countDownPlayTime);
    EXPECT_FALSE(Save()->dirty);
    EXPECT_FALSE(UserCurrency::Ins()->dirty);
    ExpectPlaysShown(kMostPlays);
    const std::vector<std::string> reported = Progressions(from);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "0!Sink!Dual_Match!Refresh!Diamond!20"), 1)
        << ::testing::PrintToString(reported);
    // The countdown it stopped does not refill later on top.
    Save()->coopPlayTime = 2;
    clock_->AdvanceSeconds(2 * 3600);
    Frames(1);
    EXPECT_EQ(Save()->coopPlayTime, 2);
}

TEST_F(CoopButtonTest, BuyingShortOfDiamondsOffersTheMissingOnesAndSpendsNothing) {
    Ready();
    SpendAll();
    SetCash(kCost - 5);
    test::LogRecorder log;
    const size_t from = Reported();
    Script("tap Main/Coop/Buy\nframes 1\n");
    // The offer for 5 missing diamonds is the smallest pack that grants more.
    auto* offer = DialogManager::Ins()->FindDialog<IAPOfferDialog>(IAPOfferDialog::kName);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->gameObject().ActiveSelf());
    ASSERT_NE(offer->iapPackage, nullptr);
    EXPECT_EQ(offer->iapPackage->name, "Pouch of Diamonds");
    EXPECT_EQ(Cash::Value(), kCost - 5);
    EXPECT_EQ(Save()->coopPlayTime, 0);
    EXPECT_TRUE(Save()->countDownPlayTime);
    ExpectCountdownShown();
    EXPECT_TRUE(Progressions(from).empty());
}

// The buy button shows only at no play left; a call that reaches it otherwise neither spends
// nor offers anything.
TEST_F(CoopButtonTest, BuyingWithPlaysLeftDoesNothing) {
    Ready();
    for (const double cash : {double{kCost}, 0.0}) {
        SCOPED_TRACE(cash);
        Save()->coopPlayTime = 3;
        SetCash(cash);
        Frames(1);
        test::LogRecorder log;
        const size_t from = Reported();
        Button()->BuyPlayTime();
        EXPECT_EQ(Cash::Value(), cash);
        EXPECT_EQ(Save()->coopPlayTime, 3);
        EXPECT_FALSE(log.Has(LogLevel::Info, "package offer"));
        EXPECT_TRUE(Progressions(from).empty());
    }
}

// A watched video earns one play up to the maximum and resets the search's play count; the
// countdown, if it runs, keeps running.
TEST_F(CoopButtonTest, AWatchedVideoAddsOnePlayUpToTheMaximum) {
    Ready();
    struct Case {
        int32_t before, after;
        bool countdownAfter;
    };
    for (const Case& c : {Case{0, 1, true}, Case{4, 5, false}, Case{5, 5, false}}) {
        SCOPED_TRACE(c.before);
        Save()->coopPlayTime = kMostPlays;
        Save()->countDownPlayTime = false;
        if (c.before == 0)
            SpendAll();
        else
            Save()->coopPlayTime = c.before;
        Save()->coopPlayTimeForSearching = 3;
        Frames(1);
        const size_t from = Reported();
        Button()->WatchAddBuyPlayTime();
        EXPECT_EQ(Save()->coopPlayTime, c.after);
        EXPECT_EQ(Save()->coopPlayTimeForSearching, 1);
        EXPECT_EQ(Save()->countDownPlayTime, c.countdownAfter);
        EXPECT_FALSE(Save()->dirty) << "the play is written at once";
        ExpectPlaysShown(c.after);
        const std::vector<std::string> reported = Progressions(from);
        EXPECT_EQ(std::count(reported.begin(), reported.end(), "0!Source!Ads!Dual_Match!Dual!1"), 1)
            << ::testing::PrintToString(reported);
    }
}

TEST_F(CoopButtonTest, AVideoNotWatchedChangesNothing) {
    Ready();
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"closed early", [] { AdNetwork::SetRewardedOutcome(RewardedOutcome::Closed); }},
        {"failed to show", [] { AdNetwork::SetRewardedOutcome(RewardedOutcome::ShowFail); }},
        {"no video to show", [] { AdNetwork::SetRewardedOutcome(RewardedOutcome::NoFill); }},
        {"offline", [] { platform::Network::SetReachable(false); }},
    };
    SpendAll();
    Save()->coopPlayTimeForSearching = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
        platform::Network::SetReachable(true);
        c.arrange();
        const size_t from = Reported();
        Script("tap Main/Coop/Ad\n");
        EXPECT_EQ(Save()->coopPlayTime, 0);
        EXPECT_EQ(Save()->coopPlayTimeForSearching, 3);
        EXPECT_TRUE(Save()->countDownPlayTime);
        ExpectCountdownShown();
        for (const std::string& line : Progressions(from)) EXPECT_EQ(line.find("Dual_Match"), std::string::npos) << line;
    }
    AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
    platform::Network::SetReachable(true);
}

TEST_F(CoopButtonTest, PlayStartsTheSearchOnlyWithAPlayLeftAndEndsTheGuide) {
    Ready();
    GameManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    // A scene without the Coop field yet gets a bare mode, enough for the search to be asked for.
    if (!manager->coopMode) manager->coopMode = platform::GameObject::Create("Coop")->AddComponent<CoopMode>();
    ASSERT_TRUE(Save()->guidePlayCoop);

    SpendAll();
    Button()->PlayCoop();
    Script("tap Main/Coop/Play\nframes 1\n");
    EXPECT_EQ(manager->PhaseManager()->CurrentPhase(), Phase::Stand) << "no play left: no search";
    EXPECT_TRUE(Save()->guidePlayCoop);

    Save()->coopPlayTime = 2;
    Save()->Notify({UserSaveData::kCoop});
    Save()->dirty = false;
    Script("tap Main/Coop/Play\nframes 1\n");
    EXPECT_EQ(manager->PhaseManager()->CurrentPhase(), Phase::CoopFindOpponent);
    EXPECT_FALSE(Save()->guidePlayCoop);
    EXPECT_TRUE(Save()->dirty);
    EXPECT_EQ(Save()->coopPlayTime, 2) << "the play is spent when the match starts, not at the tap";
}

// The hand points at the Coop button a fifth of a second (real time) after it shows, only while
// the Coop guide is pending and the PVP guide is over.
TEST_F(CoopButtonTest, TheHandShowsOnlyForTheCoopGuideAfterThePVPGuide) {
    Ready();
    struct Case {
        bool coop, pvp, shown;
    };
    const Case cases[] = {{true, true, false}, {false, false, false}, {false, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("coop guide ") + (c.coop ? "on" : "off") + ", PVP guide " + (c.pvp ? "on" : "off"));
        Save()->guidePlayCoop = c.coop;
        Save()->guidePlayPVP = c.pvp;
        ShowMainAgain();
        EXPECT_FALSE(HandShown()) << "hidden whenever the button appears";
        // Game time stopped: the delay runs in real time all the same.
        platform::Time::SetTimeScale(0);
        Frames(6);
        EXPECT_FALSE(HandShown());
        Frames(8);
        EXPECT_EQ(HandShown(), c.shown);
        platform::Time::SetTimeScale(1);
    }
    // The first match started from the button ends the guide and takes the hand away.
    ASSERT_TRUE(HandShown());
    GameManager* manager = Manager();
    if (!manager->coopMode) manager->coopMode = platform::GameObject::Create("Coop")->AddComponent<CoopMode>();
    Button()->PlayCoop();
    EXPECT_FALSE(HandShown());
    manager->PhaseManager()->SetPhase(Phase::Stand);
    ShowMainAgain();
    Frames(14);
    EXPECT_FALSE(HandShown());
}

// A file left with no play and no countdown (written before the allowance, or damaged) gets
// its countdown from the next start, so the plays come back.
TEST_F(CoopButtonTest, AFileWithNoPlayAndNoCountdownStartsTheCountdownAtTheNextStart) {
    Ready();
    struct Case {
        int32_t plays;
        const char* restart;
        DateTime start;  // the restart, in local time
    };
    const Case cases[] = {{0, "2026-12-25T12:00:00Z", DateTime(2026, 12, 25, 12, 0, 0, DateTimeKind::Local)},
                          {-3, "2026-12-25T14:00:00Z", DateTime(2026, 12, 25, 14, 0, 0, DateTimeKind::Local)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plays);
        Save()->coopPlayTime = c.plays;
        Save()->countDownPlayTime = false;
        Save()->dirty = true;
        Quit();
        Restart(c.restart);
        EXPECT_EQ(Save()->coopPlayTime, 0);
        EXPECT_TRUE(Save()->countDownPlayTime);
        // Started as the block loads, a few frames into the boot: an hour from then.
        const double fromStart = (Save()->coopNextRefreshTime - c.start).TotalSeconds();
        EXPECT_GE(fromStart, 3600);
        EXPECT_LE(fromStart, 3602);
        ExpectCountdownShown();
        EXPECT_EQ(CountDownText().rfind("59:5", 0), 0u) << CountDownText();
    }
}

TEST_F(CoopButtonTest, TheTopBarShowsTheCardPoints) {
    Ready();
    CardBox::AddValue(35, true);
    const std::string dump = Dump();
    const size_t at = dump.find("CardPoints\n");
    ASSERT_NE(at, std::string::npos) << dump;
    EXPECT_NE(dump.find("Icon: image \"Icons/Currency/CardBox\"\n", at), std::string::npos) << dump;
    EXPECT_NE(dump.find("Value: text \"35\"\n", at), std::string::npos) << dump;
}

}  // namespace
}  // namespace gatehold
