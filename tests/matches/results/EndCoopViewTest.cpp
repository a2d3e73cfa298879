// The Coop results: what a match settles when "EndCoop" shows (in one write, once a showing),
// the count-up and its next button, and what the view's hiding restarts.
#include "matches/results/EndCoopView.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/boot/LocalizationTable.h"
#include "framework/data/IObserver.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/FireStore.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/Trace.h"
#include "platform/cloud/Cloud.h"
#include "platform/services/AnalyticsLog.h"
#include "presentation/effects/AnimRequestManager.h"
#include "progression/CurrencyFacade.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "services/ads/NativeAds.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/app/UiScriptRun.h"

namespace gatehold::test {
namespace {

// Used to show that counts stop at the top of the range instead of wrapping round.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// Must equal the id of "CardBox" in the definitions that SetUp() writes, since the fly-in requests
// are looked up by it.
constexpr int32_t kCardBox = 13;
// Frames of 1/60 s in the two-second count-up.
constexpr int kCountFrames = 120;

// The screen tests' UI root with the shipped "EndCoop" and "Main" layouts and texts, a player with
// 100 coins, 40 card points and a best Coop wave of 0, and a script runner whose frames are the
// fixture's.
class EndCoopViewTest : public UiScreenFixture {
protected:
    void SetUp() override {
        // The base fixture comes first; the definitions and asset files follow, and the UI is
        // built last, when everything it reads is in place.
        UiScreenFixture::SetUp();
        WriteDefinitions(R"({
            "currencies": [
                {"id": 11, "name": "Coin", "initialValue": 100, "icon": "UI/Icons/Coin"},
                {"id": 12, "name": "Cash", "icon": "UI/Icons/Cash"},
                {"id": 13, "name": "CardBox", "initialValue": 40, "icon": "UI/Icons/CardBox"}],
            "userData": {"id": 1, "name": "Player", "stats": [
                {"id": 5, "name": "Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 7, "name": "Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
                {"id": 16, "name": "Max Coop Wave", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 15, "name": "Remove Ads", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 17, "name": "Win Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 18, "name": "Lose Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}]}})");
        // The save block is written only beside the assets it is judged against.
        Put(config_ / "GameAssets/BattlePassAsset.json", R"({"seasons": []})");
        Put(config_ / "GameAssets/GameConfig.json", "{}");
        // Has to follow the write above, so that the configuration in memory comes from this
        // test's file.
        GameConfig::Reload();
        Build();
    }
    // The text table and the two prefabs are registered before BuildUiRoot(), so that the views
    // can be made from the shipped layouts and show real texts.
    void Build() {
        platform::Localization::SetTable(LocalizationTable::Parse(ReadFile(ShippedConfig() / "Localization.json")).table);
        for (const char* view : {"EndCoopView", "MainView"})
            RegisterPrefabFile(std::string("UI/Views/") + view, ShippedConfig() / "Prefabs/UI/Views" / (std::string(view) + ".json"));
        BuildUiRoot();
        // Lets a script advance the same frames as the tests' own Frame() calls, so both can be
        // mixed in one test.
        script.context.stepFrame = [] { Frame(); };
    }

    // A fresh showing of the results (the main view first, so that "EndCoop" shows anew).
    EndCoopView* ShowResults(int32_t cardPoint, int32_t wave) {
        views_->Show("Main");
        return EndCoopView::Show(cardPoint, wave);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static int32_t Searches() { return UserSaveData::Ins()->coopPlayTimeForSearching; }
    static int32_t BestWave() { return UserProperty::MaxCoopWave().AsInt(); }
    // A failed ASSERT leaves only this helper, not the calling test, which runs on to its next
    // check.
    void Script(const std::string& text) { ASSERT_TRUE(script.Run(text)) << script.error; }

    ScriptRunner script;
};

TEST_F(EndCoopViewTest, EachMatchSettlesItsCardPointsBestWaveAndSearchCountAsItShows) {
    struct Case {
        const char* name;
        int32_t best, searches;
        int32_t cardPoint, wave;
        double cardsAfter;
        int32_t bestAfter, searchesAfter;
        size_t flyIns;
    };
    // The card count starts at 40 in each row, so 30 points give 70 and -5 leave it at 40. The
    // wave replaces the best only when higher: 12 keeps 15, 8 replaces 5. The last row adds 40.0
    // as a double, because 40 + kMax would overflow an int32_t.
    const Case cases[] = {
        {"wave 12 after a best of 15 keeps 15 and still adds the points", 15, 1, 30, 12, 70, 15, 2, 1},
        {"a new best wave", 5, 3, 10, 8, 50, 8, 4, 1},
        {"0 points still counts the match", 3, 1, 0, 2, 40, 3, 2, 0},
        {"a count below 0 earns nothing and takes nothing", 3, 1, -5, -1, 40, 3, 2, 0},
        {"the search count stops at its top", 0, kMax, 1, 1, 41, 1, kMax, 1},
        {"a card count at the top of the range", 0, 1, kMax, kMax, 40.0 + kMax, kMax, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one player, so the state is put back by hand: adding the difference
        // brings the card count to 40 whatever the row before left.
        CardBox::AddValue(40 - CardBox::Value(), true);
        UserProperty::SetMaxCoopWave(StatValue(c.best));
        UserSaveData::Ins()->coopPlayTimeForSearching = c.searches;
        // Clears the fly-in of the row before, which would otherwise be counted again below.
        AnimRequestManager::RemoveByCurrency(kCardBox);
        EndCoopView* view = ShowResults(c.cardPoint, c.wave);
        ASSERT_NE(view, nullptr);
        // No frame has run since the showing, so the match is settled within Show() itself and
        // does not wait for the count-up.
        EXPECT_TRUE(view->Settled());
        EXPECT_EQ(CardBox::Value(), c.cardsAfter);
        EXPECT_EQ(BestWave(), c.bestAfter);
        EXPECT_EQ(Searches(), c.searchesAfter);
        const auto flyIns = AnimRequestManager::FindByCurrency(kCardBox);
        // Fatal on a mismatch, so that the check below looks at the one expected request.
        ASSERT_EQ(flyIns.size(), c.flyIns) << "the card points fly in when there are some";
        if (!flyIns.empty()) {
            EXPECT_EQ(flyIns.front().amount, c.cardPoint);
        }
    }
}

TEST_F(EndCoopViewTest, EveryMatchCountsOneMoreSearchUntilARewardedVideoStartsItAgain) {
    // The count goes 1, 2, 3 over two matches, is set back to 1, and ends at 2 after the third.
    // The card points are not touched by that reset: 40 + 3 * 5 = 55.
    UserSaveData::Ins()->coopPlayTimeForSearching = 1;
    ShowResults(5, 3);
    ShowResults(5, 3);
    EXPECT_EQ(Searches(), 3) << "two matches in a row add 2";
    // What every rewarded video does, between two matches.
    UserSaveData::Ins()->coopPlayTimeForSearching = 1;
    ShowResults(5, 3);
    EXPECT_EQ(Searches(), 2);
    EXPECT_EQ(CardBox::Value(), 55);
}

// A showing settles once: the view shown again before it was hidden (the application brought back)
// replays the count and pays nothing; the next showing pays its own match.
TEST_F(EndCoopViewTest, EachShowingSettlesOnce) {
    UserSaveData::Ins()->coopPlayTimeForSearching = 1;
    EndCoopView* view = ShowResults(30, 12);
    ASSERT_NE(view, nullptr);
    Frames(kCountFrames + 5);
    ASSERT_TRUE(view->NextShown());
    // Called directly and without parameters, so the view has to replay the figures it kept from
    // the match. The card count stays at 40 + 30 = 70 and the searches at 2.
    view->DoShow({});
    EXPECT_EQ(CardBox::Value(), 70);
    EXPECT_EQ(Searches(), 2);
    EXPECT_EQ(BestWave(), 12);
    EXPECT_FALSE(view->NextShown()) << "the count starts again";
    Frames(kCountFrames + 5);
    EXPECT_EQ(view->cardText->text, "+30 card points") << "with the figures of the match shown";
    EXPECT_EQ(view->waveText->text, "Wave 12 reached");
    view->Continue();
    // A second call, as from a double tap, comes when the main view already shows; it must neither
    // change the screen nor pay again.
    view->Continue();
    EXPECT_TRUE(views_->CurrentShow("Main"));
    EXPECT_EQ(CardBox::Value(), 70);

    // The same view object comes back, so hiding it must have cleared its settled state. Otherwise
    // these 4 points would not be added to the 70.
    ASSERT_EQ(ShowResults(4, 20), view);
    EXPECT_EQ(CardBox::Value(), 74);
    EXPECT_EQ(Searches(), 3);
    EXPECT_EQ(BestWave(), 20);
}

// What shows after N frames of 1/60 s: both counts run for two seconds, the next button comes
// when they end.
TEST_F(EndCoopViewTest, TheCountsRunTwoSecondsAndThenTheNextButtonShows) {
    struct Sample {
        int frame;
        const char* cards;
        const char* wave;
        bool next;
    };
    // After 60 of 120 frames each count is halfway: 30 of 60 points and wave 6 of 12. The two
    // samples around the end keep two frames' distance, so they do not depend on the exact frame
    // on which the count finishes. A null text is not compared.
    const Sample samples[] = {
        {0, "+0 card points", "Wave 0 reached", false},
        {60, "+30 card points", "Wave 6 reached", false},
        {kCountFrames - 2, nullptr, nullptr, false},
        {kCountFrames + 2, "+60 card points", "Wave 12 reached", true},
    };
    EndCoopView* view = ShowResults(60, 12);
    ASSERT_NE(view, nullptr);
    int frame = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        // Runs only the frames since the last sample: 60, then 58, then 4. The samples must stay
        // in rising order, because a negative difference runs no frames and would compare the
        // wrong moment.
        Frames(s.frame - frame);
        frame = s.frame;
        if (s.cards) {
            EXPECT_EQ(view->cardText->text, s.cards);
        }
        if (s.wave) {
            EXPECT_EQ(view->waveText->text, s.wave);
        }
        EXPECT_EQ(view->NextShown(), s.next);
        // Compares the button's real state in the UI with what the view reports about it.
        EXPECT_EQ(view->nextButton->gameObject().ActiveSelf(), s.next);
    }
    Script("tap EndCoop/Next\n");
    EXPECT_TRUE(views_->CurrentShow("Main"));

    // Nothing earned still counts up, to 0, and offers the next button.
    view = ShowResults(0, 0);
    Frames(kCountFrames + 2);
    EXPECT_EQ(view->cardText->text, "+0 card points");
    EXPECT_TRUE(view->NextShown());
}

// Records, at each notification of the best wave (set after the card points are added), whether
// the files the results change still hold what they held before.
struct FileWatch : IObserver {
    explicit FileWatch(std::function<bool()> unchanged) : unchanged(std::move(unchanged)) {}
    void OnNotify(IObservable*, const Scopes&) override {
        // Adds one entry for each notification, so comparing the whole list also checks how many
        // there were. Nothing is recorded until armed is set.
        if (armed) heard.push_back(unchanged());
    }
    std::function<bool()> unchanged;
    bool armed = false;
    std::vector<bool> heard;
};

TEST_F(EndCoopViewTest, TheCardPointsAndTheCountersAreOneWrite) {
    UserSaveData::Ins()->coopPlayTimeForSearching = 1;
    UserSaveData::Ins()->Save();
    UserCurrency::Ins()->Save();
    // Below the wave 9 shown later, so that the results raise the best wave and notify the watch.
    UserProperty::SetMaxCoopWave(StatValue(3));
    views_->Show("Main");
    Frame();
    const std::vector<std::string> blocks = {"UserSaveData", "UserCurrency", "UserData"};
    std::vector<std::string> before;
    // Taken after the preparations, so that a later difference in a stored block comes from the
    // results.
    for (const std::string& block : blocks) before.push_back(Stored(block));
    // The callback reads the stored blocks, not the values in memory, at the moment of the
    // notification.
    FileWatch watch([&] {
        for (size_t i = 0; i < blocks.size(); ++i)
            if (Stored(blocks[i]) != before[i]) return false;
        return true;
    });
    UserData::Ins()->Subcribe(&watch, {UserProperty::kMaxCoopWave});
    watch.armed = true;
    ASSERT_NE(EndCoopView::Show(25, 9), nullptr);
    // The watch lives on the stack, so it must be taken off before it goes out of scope.
    UserData::Ins()->Unsubcribe(&watch);
    EXPECT_EQ(watch.heard, std::vector<bool>{true}) << "nothing is written before every block holds the change";
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_NE(Stored(blocks[i]), before[i]) << blocks[i];

    // Starting again shows that the values were stored and not just held in memory: 40 + 25 = 65
    // card points, best wave 9, and the searches up from 1 to 2.
    Restart();  // killed right after the write, without a quit
    EXPECT_EQ(CardBox::Value(), 65);
    EXPECT_EQ(BestWave(), 9);
    EXPECT_EQ(Searches(), 2);
}

TEST_F(EndCoopViewTest, TheResultsAreReportedAndTheBestWaveMirroredToALoadedCloudDocument) {
    std::string error;
    ASSERT_TRUE(platform::Cloud::OpenLocal(data_.Path() / "cloud.db", 1, error)) << error;
    // The log keeps growing, so the lines present before the matches are skipped by their count.
    const size_t analyticsFrom = platform::AnalyticsLog::Lines().size();
    // Wave 4 is a new best over 0, so it is the absence of a loaded document that keeps the update
    // from being sent.
    ShowResults(30, 4);
    EXPECT_TRUE(FireStore::SentUpdates().empty()) << "no document, nothing sent";

    FireStore::SaveUserData(RemoteUserData("g7"));
    // With the document loaded, wave 6 beats 4 and sends that one field. The checks below look for
    // it in three places: the update sent, the loaded copy and the stored document.
    ShowResults(0, 6);
    ASSERT_FALSE(FireStore::SentUpdates().empty());
    EXPECT_EQ(FireStore::SentUpdates().back().paths, std::vector<std::string>{"MaxCoopWave"});
    EXPECT_EQ(FireStore::LoadedUserData()->MaxCoopWave, 6);
    const platform::CloudRead read = platform::Cloud::Store()->Get("Users/g7");
    ASSERT_TRUE(read.document);
    EXPECT_EQ((*read.document)["MaxCoopWave"], 6);

    std::vector<std::string> earned;
    const auto lines = platform::AnalyticsLog::Lines();
    for (size_t i = analyticsFrom; i < lines.size(); ++i)
        if (lines[i]["backend"] == "GameAnalytics") {
            // The empty default lets entries without a progression fall through the search. The
            // marker "!Source!" picks out the card points from the other reports.
            const std::string progression = lines[i]["params"].value("progression", "");
            if (progression.find("!Source!") != std::string::npos) earned.push_back(progression);
        }
    EXPECT_EQ(earned, (std::vector<std::string>{"0!Source!Dual_Match!Result_Reward!Dual_Card!30",
                                                "0!Source!Dual_Match!Result_Reward!Dual_Card!0"}))
        << "each match's card points, none left out";
}

// The end-of-match interstitial is asked for once the card points are granted, before the wave
// and card reports, and only from the player's second match on.
TEST_F(EndCoopViewTest, TheInterstitialIsOfferedOnceTheResultIsSettled) {
    struct Case {
        const char* what;
        const char* gameConfig;
        int32_t played;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"shipped switches", "{}", 2, false},
        {"after the first match", R"({"ENABLE_INTER": true})", 1, false},
        {"after the second match", R"({"ENABLE_INTER": true})", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "{}" leaves the interstitial off even after two matches, so the first and last rows
        // differ in the switch alone, and the last two in the matches played alone.
        platform::Preferences::SetString("game_config", c.gameConfig);
        UserProperty::SetLoseCount(StatValue(c.played));
        // The cards and the log carry over from row to row, so both are measured as differences
        // from here.
        const double cardsBefore = CardBox::Value();
        const size_t analyticsFrom = platform::AnalyticsLog::Lines("GameAnalytics").size();
        std::vector<std::string> asked;
        // Notes the state at the moment of the call, not after it: "cards +30" shows the points
        // were already granted, and "0 facts before" that neither report had gone out.
        NativeAds::forwarded = [&](const std::string& call) {
            asked.push_back(call + ", cards +" + std::to_string(static_cast<int>(CardBox::Value() - cardsBefore)) + ", " +
                            std::to_string(platform::AnalyticsLog::Lines("GameAnalytics").size() - analyticsFrom) +
                            " facts before");
        };
        ShowResults(30, 4);
        // The callback refers to locals of this loop pass, so it is removed before they are gone.
        NativeAds::forwarded = nullptr;
        EXPECT_EQ(asked, c.offered ? std::vector<std::string>{"ShowInterstitial, cards +30, 0 facts before"}
                                   : std::vector<std::string>{});
        // Two lines report the wave and the cards; a third is added when an interstitial was
        // shown.
        EXPECT_EQ(platform::AnalyticsLog::Lines("GameAnalytics").size() - analyticsFrom, c.offered ? 3u : 2u)
            << "the wave and the cards, and the interstitial's show when one was offered";
    }
}

TEST_F(EndCoopViewTest, TheTraceTellsWhatEachMatchSettled) {
    std::vector<std::string> lines;
    const int listener = platform::Trace::Add([&](int64_t, const std::string& line) {
        if (line.rfind("match: results:", 0) == 0) lines.push_back(line);
    });
    UserProperty::SetMaxCoopWave(StatValue(15));
    UserSaveData::Ins()->coopPlayTimeForSearching = 1;
    ShowResults(30, 12);
    ShowResults(0, 16);
    // Removed by its id because the listener writes into a local list.
    platform::Trace::Remove(listener);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "match: results: coop wave 12, best wave 15 -> 15, card points 30: 40 -> 70, searches 1 -> 2",
                         "match: results: coop wave 16, best wave 15 -> 16, card points 0: 70 -> 70, searches 2 -> 3",
                     }));
}

// The first matches guide the player: each results view's hiding takes one guided match off and
// counts a match towards the rating prompt; unlike the PVP results it arms no currency gift.
TEST_F(EndCoopViewTest, HidingRestartsTheTutorialAndCountsTowardsTheRatingOnly) {
    UserSaveData* save = UserSaveData::Ins();
    // The arithmetic in the loop starts from three guided matches, so any other start ends the
    // test here.
    ASSERT_EQ(save->tutorialTimes, 3);
    const int32_t ratingBefore = save->ratingCount;
    // Switched off beforehand, so that finding it on later could only be the work of a results
    // view.
    TriggerManager::Off(TriggerHandler::kCurrencyGift);
    for (int32_t shown = 1; shown <= 3; ++shown) {
        SCOPED_TRACE("results view " + std::to_string(shown));
        save->tutorialStep = 2;
        EndCoopView* view = ShowResults(5, 3);
        Frames(kCountFrames + 2);
        ASSERT_TRUE(view->NextShown());
        Script("tap EndCoop/Next\n");
        EXPECT_TRUE(views_->CurrentShow("Main"));
        EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kCurrencyGift));
        // One is taken off for each view hidden: 2, 1, then 0, and with 0 the tutorial counts as
        // ended. The rating count rises by one in the same step.
        EXPECT_EQ(save->tutorialTimes, 3 - shown);
        EXPECT_EQ(save->TutorialEnded(), shown == 3);
        EXPECT_EQ(save->ratingCount, ratingBefore + shown);
    }
}

TEST_F(EndCoopViewTest, TheShippedLayoutHasEveryPartAndShowsTextsNotKeys) {
    EndCoopView* view = ShowResults(7, 2);
    ASSERT_NE(view, nullptr);
    std::vector<std::string> missing;
    view->MissingParts(missing);
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_EQ(&view->nextButton->gameObject(), view->gameObject().Find("Next"));
    EXPECT_EQ(&view->cardText->gameObject(), view->gameObject().Find("Cards"));
    EXPECT_EQ(&view->waveText->gameObject(), view->gameObject().Find("Wave"));
    // The texts are checked after the count-up has ended, when they hold their final wording.
    Frames(kCountFrames + 2);
    for (const platform::Text* text : {view->cardText.Get(), view->waveText.Get()})
        EXPECT_EQ(text->text.find("TXT_"), std::string::npos) << text->text;

    view->winSfx = nullptr;
    view->cardText = nullptr;
    missing.clear();
    view->MissingParts(missing);
    // The names come in the view's own fixed order, not in the order in which the parts were
    // cleared.
    EXPECT_EQ(missing, (std::vector<std::string>{"cardText", "winSfx"}));
}

}  // namespace
}  // namespace gatehold::test
