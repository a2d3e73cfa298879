/*
 * Shows the opponent search dialog from its shipped layout and checks its match label, rank medal,
 * clock, part heights, native-ad calls and cancel button. The fixture first writes the stats and
 * two ranks, reloads the config and builds the UI root; each test then opens the dialog, steps
 * frames and reads its parts directly. Stats, preferences and the native-ads hook are shared by
 * the process, so they are set before Show, which reads them.
 */
#include "matches/search/FindOpponentDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "presentation/views/DialogManager.h"
#include "services/ads/NativeAds.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/app/UiScriptRun.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

// The shipped "FindOpponent" layout on the UI root, a player with a "Trophy" and a "Remove Ads"
// stat, and two rank rows.
class FindOpponentDialogTest : public test::UiScreenFixture {
protected:
    void SetUp() override {
        UiScreenFixture::SetUp();
        WriteDefinitions(R"({"userData": {"id": 1, "name": "Player", "stats": [
            {"id": 5, "name": "Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
            {"id": 16, "name": "Remove Ads", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}]}})");
        test::Put(config_ / "GameAssets/GameConfig.json", R"({"rankConfigs": [
            {"id": 1, "rank": 1, "name": "Pebble 1-1", "icon": "Icons/Ranks/Pebble1_1", "trophy": 0},
            {"id": 2, "rank": 2, "name": "Pebble 1-2", "icon": "Icons/Ranks/Pebble1_2", "trophy": 100}]})");
        // The config has to be read again after the file is written, or the medal would not follow
        // the two ranks above.
        GameConfig::Reload();
        RegisterPrefabFile("UI/Dialogs/FindOpponentDialog", ShippedConfig() / "Prefabs/UI/Dialogs/FindOpponentDialog.json");
        BuildUiRoot();
        // The script's "frames" command steps through the fixture's Frame, so scripted and direct
        // waiting move the same clock.
        script.context.stepFrame = [] { Frame(); };
    }
    static float Height(const platform::ObjectRef<platform::RectTransform>& part) { return part->AnchoredPosition().y; }
    // ASSERT_TRUE leaves only this helper, not the test that called it; a failed script is
    // reported with its error and the test goes on.
    void Script(const std::string& text) { ASSERT_TRUE(script.Run(text)) << script.error; }

    test::ScriptRunner script;
};

TEST_F(FindOpponentDialogTest, TheShippedLayoutHasEveryPartAndLoadsCleanly) {
    test::LogRecorder log;
    auto* dialog = DialogManager::Ins()->FindDialog<FindOpponentDialog>(FindOpponentDialog::kName);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> missing;
    dialog->MissingParts(missing);
    EXPECT_TRUE(missing.empty()) << missing.front();
    // The empty text matches every message, so a single error of any wording fails the check.
    EXPECT_FALSE(log.Has(platform::LogLevel::Error, "")) << "the layout and its cancel button's call load without a problem";
    EXPECT_FALSE(log.Has(platform::LogLevel::Warning, ""));

    // A layout that lost its parts names each of them.
    FindOpponentDialog bare;
    missing.clear();
    bare.MissingParts(missing);
    EXPECT_EQ(missing, (std::vector<std::string>{"pvpText", "coopText", "timeText", "rankMedal", "SearchingPanelDecor",
                                                 "SearchingPanel", "SearchingIcon", "SearchingCancel"}));
}

TEST_F(FindOpponentDialogTest, ItNamesTheKindOfMatchAndShowsThePlayersRank) {
    struct Case {
        bool pvp;
        int32_t trophy;
        const char* medal;
        bool secondMark;
    };
    // With borders at 0 and 100, 0 trophies give the first rank and 150 the second, whose medal
    // lights its second mark.
    for (const Case& c : {Case{true, 0, "Icons/Ranks/Pebble1_1", false}, Case{false, 150, "Icons/Ranks/Pebble1_2", true}}) {
        SCOPED_TRACE(c.pvp ? "pvp" : "coop");
        UserProperty::SetTrophy(StatValue(c.trophy));
        FindOpponentDialog* dialog = FindOpponentDialog::Show(c.pvp);
        ASSERT_TRUE(dialog);
        Frame();
        EXPECT_EQ(Shown(dialog->pvpText.Get()), c.pvp);
        EXPECT_EQ(Shown(dialog->coopText.Get()), !c.pvp);
        EXPECT_EQ(dialog->rankMedal->icon->sprite, c.medal);
        // Stops the test on a wrong size, since the next check reads index 1.
        ASSERT_EQ(dialog->rankMedal->levels.size(), 2u);
        EXPECT_EQ(dialog->rankMedal->levels[1]->ActiveSelf(), c.secondMark);
        dialog->Hide(true);
    }
}

TEST_F(FindOpponentDialogTest, TheTimeCountsGameSecondsFromEachShowing) {
    FindOpponentDialog* dialog = FindOpponentDialog::Show(true);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->timeText->text, "00:00");
    // 90 frames of 1/60 s are 1.5 s, and the clock drops the fraction: "00:01".
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(dialog->timeText->text, "00:01");
    struct Case {
        float before;
        const char* shown;
    };
    // One frame on from `before`: minutes and seconds, and hours from the first whole hour on.
    for (const Case& c : {Case{59.5f, "00:59"}, Case{61, "01:01"}, Case{3599.99f, "01:00:00"}, Case{3725, "01:02:05"}}) {
        dialog->eslapedTime = c.before;
        Frame();
        EXPECT_EQ(dialog->timeText->text, c.shown) << c.before;
    }
    dialog->Hide(true);
    FindOpponentDialog::Show(true);
    EXPECT_EQ(dialog->eslapedTime, 0) << "a new showing counts from zero";
    EXPECT_EQ(dialog->timeText->text, "00:00");
}

TEST_F(FindOpponentDialogTest, TheSearchingPartsMoveForANativeAdAndBack) {
    FindOpponentDialog* dialog = FindOpponentDialog::Show(true);
    ASSERT_TRUE(dialog);
    const float xBefore = dialog->SearchingCancel->AnchoredPosition().x;
    struct Case {
        bool ad;
        float decor, panel, icon, cancel;
    };
    // With an ad, the decor and the panel sit 100 higher, the icon 121 lower and the cancel button
    // 122 lower. The second case checks that the way back ends at the exact heights without an ad.
    for (const Case& c : {Case{true, -5, -60, 350, 100}, Case{false, -105, -160, 471, 222}}) {
        dialog->UpdateUI(c.ad);
        EXPECT_EQ(Height(dialog->SearchingPanelDecor), c.decor);
        EXPECT_EQ(Height(dialog->SearchingPanel), c.panel);
        EXPECT_EQ(Height(dialog->SearchingIcon), c.icon);
        EXPECT_EQ(Height(dialog->SearchingCancel), c.cancel);
        EXPECT_EQ(dialog->SearchingCancel->AnchoredPosition().x, xBefore) << "only heights change";
    }
    // With the shipped switches no native ad shows: a showing places the parts without one.
    dialog->UpdateUI(true);
    dialog->Hide(true);
    FindOpponentDialog::Show(true);
    // The parts were put in their ad places before hiding, so -160 proves that the new showing
    // placed them again.
    EXPECT_EQ(Height(dialog->SearchingPanel), -160);
}

// The dialog asks the native-ads gate as it shows and hides; the gate's answer places the parts.
TEST_F(FindOpponentDialogTest, TheGateShowsANativeAdWithEachShowingAndHidesItWithTheDialog) {
    struct Case {
        const char* what;
        const char* gameConfig;
        int removeAds;
        std::vector<std::string> shown, hidden;
        float panelShown;
    };
    const std::vector<Case> cases = {
        {"shipped switches", "{}", 0, {}, {}, -160},
        {"native ads on", R"({"ENABLE_NATIVE": true})", 0, {"ShowNativeAds"}, {"HideNativeAds", "LoadNativeAds"}, -60},
        {"native ads on, ads removed", R"({"ENABLE_NATIVE": true})", 1, {}, {}, -160},
    };
    std::vector<std::string> calls;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Preferences::SetString("game_config", c.gameConfig);
        // Removed ads win over the switch: in the last case native ads are on, yet the gate
        // forwards nothing.
        UserProperty::SetRemoveAds(StatValue(c.removeAds));
        calls.clear();
        NativeAds::forwarded = [&calls](const std::string& call) { calls.push_back(call); };
        FindOpponentDialog* dialog = FindOpponentDialog::Show(true);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(calls, c.shown);
        EXPECT_EQ(Height(dialog->SearchingPanel), c.panelShown);
        // The panel's height tells whether the case shows an ad, and with it which height the
        // cancel button must have.
        EXPECT_EQ(Height(dialog->SearchingCancel), c.panelShown == -60 ? 100 : 222);
        // Emptied between showing and hiding, so each list holds the calls of one step only.
        calls.clear();
        dialog->Hide(true);
        EXPECT_EQ(calls, c.hidden) << "the ad goes with the dialog and the next one loads";
        // The hook refers to a local vector, so it must not stay set after the test.
        NativeAds::forwarded = nullptr;
    }
}

TEST_F(FindOpponentDialogTest, AStrayTapKeepsTheSearchAndTheCancelButtonClosesIt) {
    FindOpponentDialog* dialog = FindOpponentDialog::Show(true);
    ASSERT_TRUE(dialog);
    Frame();
    // The icon takes no press: the tap lands on the backdrop, outside the panel.
    Script("tap FindOpponent/Icon\nframes 5");
    EXPECT_TRUE(dialog->IsShown());
    // The 30 frames give the dialog half a second to finish closing before it is checked.
    Script("tap FindOpponent/Cancel\nframes 30");
    EXPECT_FALSE(dialog->IsShown());
}

}  // namespace
}  // namespace gatehold
