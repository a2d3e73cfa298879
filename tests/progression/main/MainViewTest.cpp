/*
 * Boots the game to its main screen and checks what each showing of that screen sets off: popup
 * triggers, the turn to the main page, hidden match boards, an ad preload, shop jumps and the
 * tutorial hand. A typical test boots, names the player so that the name dialog is out of the way,
 * changes some shared state and then hides and shows the screen again. Delays are checked by
 * counting stepped frames of 1/60 s. Save data, managers and triggers are reached through static
 * calls, so a test sets what it depends on after Boot.
 */
#include "progression/main/MainView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/match/GameManager.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/phases/PhaseManager.h"
#include "platform/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/views/UIPageSwiper.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "progression/main/UIPVPButton.h"
#include "services/ads/NativeAds.h"
#include "tests/progression/main/MainScreenSession.h"

namespace gatehold {
namespace {

using H = TriggerHandler;

class MainViewTest : public test::MainScreenSession {
protected:
    // Looked up anew on each call, so no test carries a view pointer over a Quit into the next
    // Boot.
    static MainView* View() { return ViewManager::Ins()->FindView<MainView>("Main"); }
    static GameManager* Manager() { return platform::Engine::FindObjectOfType<GameManager>(); }
    static UIPageSwiper* Pager() { return View()->pages->pageSwiper.Get(); }
    // Where the shop's scroll view has its content now.
    static float ShopScroll() { return View()->shopScrollRect->content->AnchoredPosition().y; }
    // Reads the hand's own active flag, so the answer still tells whether the hand was switched on
    // when the view around it is hidden.
    static bool HandShown() {
        const UIPVPButton* button = View()->gameObject().Find("PVP")->GetComponent<UIPVPButton>();
        return button->tutorialHandTouch->gameObject().ActiveSelf();
    }

    // Every trigger's action replaced by one that notes its name and the frame it ran in.
    struct Fired {
        std::string name;
        int64_t frame;
        // Lets EXPECT_EQ compare whole lists, name and frame together.
        bool operator==(const Fired&) const = default;
    };
    // The name is captured by value because the loop variable is gone by the time a trigger fires.
    void SpyOnTriggers() {
        for (const char* name : {H::kFirstDayLogin, H::kNewValuePack, H::kRankUpdate, H::kCurrencyGift, H::kDailyBattlePassGift,
                                 H::kActiveRemoveAdsPack, H::kOfferRemoveAdsPack, H::kShowRating})
            TriggerManager::Register(name, [this, name] { fired.push_back({name, platform::Time::frameCount()}); });
    }
    // The first group fires as the screen shows, the second half a second later; the first test
    // counts eight names in the two together.
    static void ArmAll() {
        for (const std::string& name : TriggerManager::PassNow()) TriggerManager::On(name);
        for (const std::string& name : TriggerManager::PassLater()) TriggerManager::On(name);
    }
    std::vector<std::string> FiredNames() const {
        std::vector<std::string> names;
        for (const Fired& f : fired) names.push_back(f.name);
        return names;
    }

    // In firing order and not cleared between passes, so after both passes the first two entries
    // belong to the first one.
    std::vector<Fired> fired;
};

TEST_F(MainViewTest, AFirstStartAsksForTheNameAndFiresNoPopupUntilTheNextShowWithTheTutorialOver) {
    Boot();
    SpyOnTriggers();
    ArmAll();
    EXPECT_TRUE(Showing("AskName"));
    EXPECT_EQ(View()->pages->SelectedLabel()->name, "MAIN");
    // One second, twice the delay of the later pass, so a pass started by mistake would have shown
    // up.
    Frames(60);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(TriggerManager::Armed().size(), 8u) << "nothing is spent while the player has no name";

    GiveName();
    ShowMainAgain();
    Frames(60);
    EXPECT_TRUE(fired.empty()) << "the tutorial is not over yet";
    EXPECT_EQ(TriggerManager::Armed().size(), 8u);
    EXPECT_FALSE(Showing("AskName")) << "a named player is not asked again";

    EndTutorial();
    ShowMainAgain();
    // Read with no frame stepped since the show, so equal frame numbers prove that the first pass
    // ran inside the show itself.
    const int64_t shown = platform::Time::frameCount();
    EXPECT_EQ(fired, (std::vector<Fired>{{H::kNewValuePack, shown}, {H::kRankUpdate, shown}}));
    // Tapped at once: the match hides the main screen; the rest of the popups come all the same.
    Script("tap Main/PVP\nframes 1\n");
    EXPECT_EQ(Manager()->PhaseManager()->CurrentPhase(), Phase::PVPFindOpponent) << "the tap starts the search";
    // The scripts have asked for 1 + 27 = 28 frames so far, 0.47 s; the four below make 32, 0.53
    // s, so the half second ends between the two checks.
    Script("frames 27\n");
    EXPECT_EQ(fired.size(), 2u) << "half a second has not passed";
    Script("frames 4\n");
    ASSERT_EQ(FiredNames(), (std::vector<std::string>{H::kNewValuePack, H::kRankUpdate, H::kActiveRemoveAdsPack,
                                                      H::kOfferRemoveAdsPack, H::kCurrencyGift, H::kFirstDayLogin,
                                                      H::kDailyBattlePassGift, H::kShowRating}));
    // Starts at 2 to skip the first pass: the six later popups must all share one frame.
    for (size_t i = 2; i < fired.size(); ++i) EXPECT_EQ(fired[i].frame, fired[2].frame) << fired[i].name;
    EXPECT_GE(fired[2].frame - shown, 30) << "half a second of frames of 1/60 s";
    EXPECT_TRUE(TriggerManager::Armed().empty());
}

TEST_F(MainViewTest, ThePassWaitsInRealTimeWhateverTheTimeScale) {
    Boot();
    GiveName();
    EndTutorial();
    SpyOnTriggers();
    // Loops over a copy, since Off changes the armed triggers while the loop runs. With the rest
    // disarmed, only the rating popup can appear in the result.
    for (const std::string& name : std::vector<std::string>(TriggerManager::Armed())) TriggerManager::Off(name);
    TriggerManager::On(H::kShowRating);
    // At scale 0 scaled time stands still, so a wait measured in it would not end within the 32
    // frames (0.53 s) below. The scale is global and is put back before the check.
    platform::Time::SetTimeScale(0);
    ShowMainAgain();
    Frames(32);
    platform::Time::SetTimeScale(1);
    EXPECT_EQ(FiredNames(), std::vector<std::string>{H::kShowRating});
}

TEST_F(MainViewTest, EachShowTurnsToTheMainPageAndHidingClosesTheDialogs) {
    Boot();
    GiveName();
    // The second lets the page turn finish, so the checks below see the pager at rest.
    Script("tap Main/Pages/Labels/Shop\nseconds 1\n");
    ASSERT_EQ(Pager()->currentPage, 0);
    ASSERT_EQ(View()->pages->SelectedLabel()->name, "SHOP");
    DialogManager::Ins()->Show("Confirmation");
    ASSERT_TRUE(Showing("Confirmation"));
    ShowMainAgain();
    Frames(1);
    EXPECT_FALSE(Showing("Confirmation"));
    EXPECT_EQ(Pager()->currentPage, 1);
    EXPECT_EQ(View()->pages->SelectedLabel()->name, "MAIN");
    // Only one frame has passed since the show, so an animated turn would still be moving here.
    EXPECT_FALSE(Pager()->IsMoving()) << "no glide back";
    EXPECT_TRUE(View()->monsterNode->ActiveSelf());
    ViewManager::Ins()->HideCurrentView();
    EXPECT_FALSE(View()->monsterNode->ActiveSelf());
}

TEST_F(MainViewTest, EachShowPutsTheMatchBoardsAway) {
    Boot();
    GiveName();
    GameManager* manager = Manager();
    manager->SetMode(manager->pvpMode.Get());
    // Makes sure the board is up first; otherwise the final check would pass without the show
    // doing anything.
    ASSERT_TRUE(manager->pvpMode->gameObject().ActiveSelf());
    ShowMainAgain();
    EXPECT_FALSE(manager->pvpMode->gameObject().ActiveSelf());
}

TEST_F(MainViewTest, EachShowPreloadsANativeAdWhileNativeAdsRun) {
    Boot();
    GiveName();
    struct Case {
        const char* gameConfig;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{"{}", {}}, Case{R"({"ENABLE_NATIVE": true})", {"LoadNativeAds"}}}) {
        SCOPED_TRACE(c.gameConfig);
        platform::Preferences::SetString("game_config", c.gameConfig);
        std::vector<std::string> calls;
        // The hook refers to the local list, so it must be cleared before the list goes out of
        // scope at the end of the round. Setting it just around the show also keeps other calls
        // out of the count.
        NativeAds::forwarded = [&calls](const std::string& call) { calls.push_back(call); };
        ShowMainAgain();
        NativeAds::forwarded = nullptr;
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(MainViewTest, ThePlusButtonsOpenTheShopAtTheSectionSellingTheirCurrency) {
    Boot();
    GiveName();
    struct Case {
        const char* tap;
        float scroll;  // the section's place in the shop's scroll: 1500 units a section
    };
    // 3000 is two sections down the scroll and 4500 is three.
    for (const Case& c : {Case{"Main/TopBar/Coins/Plus", 3000}, Case{"Main/TopBar/Diamonds/Plus", 4500}}) {
        SCOPED_TRACE(c.tap);
        // The round before left the pager on the shop page; this brings it back to page 1.
        ShowMainAgain();
        ASSERT_EQ(Pager()->currentPage, 1);
        // Emptied so that the first sound in the list is the one this tap caused.
        platform::UISoundLibrary::Clear();
        Script(std::string("tap ") + c.tap + "\nframes 1\n");
        EXPECT_EQ(Pager()->currentPage, 0) << "the shop page at once";
        ASSERT_FALSE(platform::UISoundLibrary::Played().empty());
        EXPECT_EQ(platform::UISoundLibrary::Played().front(), "scroll");
        Script("seconds 0.6\n");
        EXPECT_EQ(ShopScroll(), c.scroll);
    }
    // Nobody listens to the profile button yet.
    ShowMainAgain();
    Script("tap Main/TopBar/Profile\nframes 1\n");
    EXPECT_EQ(Pager()->currentPage, 1);
}

TEST_F(MainViewTest, AJumpToASectionTheShopDoesNotHaveLeavesItsScrollAlone) {
    Boot();
    GiveName();
    View()->GoToShop("Shop Chest");
    // 40 frames are 0.67 s, enough for the scroll to arrive. The place reached is not zero, so a
    // scroll reset by the unknown section would be noticed.
    Frames(40);
    ASSERT_EQ(ShopScroll(), 1500);
    View()->GoToShop("No Such Section");
    Frames(40);
    EXPECT_EQ(ShopScroll(), 1500);
    EXPECT_EQ(Pager()->currentPage, 0);
}

TEST_F(MainViewTest, TheTopBarShowsTheNameTheCriticalBonusAndTheBalances) {
    Boot();
    GiveName("Zoë");
    UserProperty::SetCritDmg(StatValue(15));
    const std::string dump = Dump();
    // 500 and 20 are the coins and diamonds a new player starts with. The indentation is part of
    // the match.
    for (const char* line : {"      Name: text \"Zoë\"\n", "        Value: text \"15%\"\n", "      Value: text \"500\"\n", "      Value: text \"20\"\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
}

TEST_F(MainViewTest, TheTutorialHandComesAFifthOfASecondAfterTheButtonUntilTheFirstMatch) {
    Boot();
    ASSERT_TRUE(UserSaveData::Ins()->guidePlayPVP);
    GiveName();
    ShowMainAgain();
    EXPECT_FALSE(HandShown()) << "hidden whenever the button appears";
    // 6 frames are 0.1 s, short of the 0.2 s delay; the 8 that follow make 14, or 0.23 s, just
    // past it.
    Frames(6);
    EXPECT_FALSE(HandShown());
    Frames(8);
    EXPECT_TRUE(HandShown());

    // Hidden before the fifth of a second is up, the button shows no hand then.
    ShowMainAgain();
    Frames(6);
    ViewManager::Ins()->HideCurrentView();
    // With the 6 before the hide this makes 20 frames, 0.33 s, so a delayed switch that outlived
    // the hide would have lit the hand by now.
    Frames(14);
    EXPECT_FALSE(HandShown());

    ShowMainAgain();
    Frames(14);
    ASSERT_TRUE(HandShown());
    // Cleared so that the flag found set below comes from the tap.
    UserSaveData::Ins()->dirty = false;
    Script("tap Main/PVP\nframes 1\n");
    EXPECT_FALSE(UserSaveData::Ins()->guidePlayPVP);
    EXPECT_TRUE(UserSaveData::Ins()->dirty);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Manager()->PhaseManager()->CurrentPhase(), Phase::PVPFindOpponent);

    // Ends the opponent search the tap started before the main screen is shown again.
    Manager()->PhaseManager()->SetPhase(Phase::Stand);
    ShowMainAgain();
    Frames(14);
    EXPECT_FALSE(HandShown()) << "the guide is done with";
}

TEST_F(MainViewTest, TheGuideIsKeptAcrossRunsUntilTheFirstMatch) {
    Boot();
    GiveName();
    Quit();
    // Boots over the same data folder, so the name is already known and GiveName is not needed
    // again. The first run played no match, hence the hand still shows; the second taps PVP, and
    // the third shows none.
    Boot("2026-12-25T10:10:00Z");
    Frames(14);
    EXPECT_TRUE(HandShown());
    Script("tap Main/PVP\nframes 1\n");
    Quit();
    Boot("2026-12-25T10:20:00Z");
    Frames(14);
    EXPECT_FALSE(HandShown());
}

}  // namespace
}  // namespace gatehold
