/*
 * Checks the dialog that asks a new player for a name: which names it takes, what its two buttons
 * do and what the next run remembers. SetUp boots to the main screen with the dialog open; tests
 * then type and tap through scripts, or call the dialog's handlers directly to get past a disabled
 * button. The name rule is therefore checked in two places, the buttons' state and the handlers.
 * Results are read from the player's name, the match phase and the analytics log.
 */
#include "progression/profile/AskNameDialog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "battle/match/GameManager.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "matches/bot/BotController.h"
#include "matches/phases/PVPFindOponentPhase.h"
#include "matches/phases/PhaseManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/AnalyticsLog.h"
#include "tests/progression/main/MainScreenSession.h"
#include "tests/progression/profile/NameCases.h"

namespace gatehold {
namespace {

class AskNameDialogTest : public test::MainScreenSession {
protected:
    // A fatal failure here keeps the test body from running, so the tests use the dialog without
    // checking it for null.
    void SetUp() override {
        Boot();
        ASSERT_TRUE(Showing("AskName"));
        dialog = DialogManager::Ins()->FindDialog<AskNameDialog>("AskName");
        ASSERT_NE(dialog, nullptr);
    }
    bool Confirmable() const { return dialog->confirmButton->interactable; }
    bool Playable() const { return dialog->playButton->interactable; }
    static GameManager* Manager() { return platform::Engine::FindObjectOfType<GameManager>(); }

    // Belongs to the session SetUp booted; a test that quits and boots again has to look it up
    // anew.
    AskNameDialog* dialog = nullptr;
};

TEST_F(AskNameDialogTest, ItOpensEmptyWithBothButtonsOffAndTheTapsAroundItDoNotCloseIt) {
    const std::string dump = Dump();
    EXPECT_NE(dump.find("    Name: image \"UI/Common/InputField\", input \"\" placeholder \"Your name\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    Confirm: image \"UI/Common/ButtonGreen\", button not interactable\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    Play: image \"UI/Common/ButtonGreen\", button not interactable\n"), std::string::npos) << dump;
    // A tap on the backdrop near the screen's corner, outside the panel.
    platform::PointerEventData tap;
    tap.position = {20, 20};
    // Pressed and released at the same point, so the event is a tap and not a drag.
    tap.pressPosition = tap.position;
    dialog->OnPointerClick(tap);
    EXPECT_TRUE(Showing("AskName"));
}

TEST_F(AskNameDialogTest, ANameCountsInUtf16UnitsFromThreeToTwelveWithoutHiddenOrLineBreakingCharacters) {
    for (const test::NameCase& c : test::kNameCases) {
        // The JSON form quotes the name and escapes line breaks, which would otherwise split the
        // script command in two.
        const std::string quoted = nlohmann::json(c.name).dump();
        SCOPED_TRACE(quoted);
        Script("type AskName/Panel/Name " + quoted + "\n");
        // The dialog keeps the typed text even when the name is refused; the rule shows only in
        // the buttons.
        EXPECT_EQ(dialog->playerName, c.name);
        EXPECT_EQ(Confirmable(), c.takes);
        EXPECT_EQ(Playable(), c.takes);
    }
    // Confirmed past the buttons: the rule still holds.
    dialog->inputField->SetText("Ada\n");
    dialog->OnConfirm();
    EXPECT_EQ(UserProperty::PlayerName(), "");
}

TEST_F(AskNameDialogTest, ConfirmTakesTheNameAndClosesAtOnceButATapOnAButtonThatIsOffChangesNothing) {
    // Two units, one short of the minimum, so both taps land on disabled buttons.
    Script("type AskName/Panel/Name Ab\ntap AskName/Panel/Confirm\ntap AskName/Panel/Play\nframes 1\n");
    EXPECT_TRUE(Showing("AskName"));
    EXPECT_EQ(UserProperty::PlayerName(), "");
    EXPECT_EQ(Manager()->PhaseManager()->CurrentPhase(), Phase::Stand);
    // Called past the buttons: the same rule.
    dialog->OnConfirm();
    dialog->OnConfirmAndPlay();
    EXPECT_EQ(UserProperty::PlayerName(), "");
    EXPECT_EQ(Manager()->PhaseManager()->CurrentPhase(), Phase::Stand);

    // Cleared so that the flag found set below comes from confirming the name.
    UserData::Ins()->dirty = false;
    // The quotes keep the space in the name, nine units in all. No frames are asked for after the
    // tap, so the checks see the dialog as the tap left it.
    Script("type AskName/Panel/Name \"Ada Byron\"\ntap AskName/Panel/Confirm\n");
    EXPECT_EQ(UserProperty::PlayerName(), "Ada Byron");
    EXPECT_TRUE(UserData::Ins()->dirty) << "saved with the next save of the stats block";
    EXPECT_FALSE(Showing("AskName"));
    EXPECT_FALSE(dialog->gameObject().ActiveSelf()) << "hidden at once, without its closing animation";
    EXPECT_EQ(Manager()->PhaseManager()->CurrentPhase(), Phase::Stand) << "only the other button plays";

    // Shown again (nothing does so once there is a name, but the dialog does not rely on it).
    AskNameDialog::Show();
    EXPECT_EQ(dialog->inputField->Text(), "");
    EXPECT_FALSE(Confirmable());
    // The field is empty again, so the rule refuses it and the stored name must survive.
    dialog->OnConfirm();
    EXPECT_EQ(UserProperty::PlayerName(), "Ada Byron") << "what was typed before does not count again";
}

TEST_F(AskNameDialogTest, ConfirmAndPlayStartsTheCoachMatchRatherThanASearchAndReportsTheStartingBalances) {
    // A rival waits to be found: the coach match takes no searched opponent.
    GameMatchData rival;
    rival.PlayerName = "Rival";
    // Prepares an answer for the opponent search: had the button started one, the opponent could
    // be the Rival that the name check below rules out.
    Manager()->PhaseManager()->Handler<PVPFindOponentPhase>(Phase::PVPFindOpponent)->SetSearchAnswer(rival);
    // The log already holds lines from the boot; only those after this count belong to the tap.
    const size_t before = platform::AnalyticsLog::Lines().size();

    Script("type AskName/Panel/Name Ada\ntap AskName/Panel/Play\n");
    EXPECT_EQ(UserProperty::PlayerName(), "Ada");
    EXPECT_FALSE(Showing("AskName"));
    EXPECT_EQ(Manager()->PhaseManager()->CurrentPhase(), Phase::PVPPlay);
    CharacterController* opponent = Manager()->pvpMode->opponent.Get();
    // Asserted rather than expected, because the next line reads through it.
    ASSERT_TRUE(opponent->Bot);
    EXPECT_TRUE(opponent->Bot->IsCoach);
    EXPECT_NE(opponent->PlayerName, "Rival");

    std::vector<std::string> progressions;
    const auto lines = platform::AnalyticsLog::Lines();
    for (size_t i = before; i < lines.size(); ++i)
        if (lines[i]["backend"] == "GameAnalytics") progressions.push_back(lines[i]["params"]["progression"].get<std::string>());
    // Coins first, then diamonds, with the amounts a new player starts with: 500 and 20. The whole
    // list is compared, so a repeated or extra report fails as well.
    EXPECT_EQ(progressions, (std::vector<std::string>{"0!Source!Init_Money!Init_Coin!Coin!500",
                                                      "0!Source!Init_Money!Init_Diamond!Diamond!20"}));
}

TEST_F(AskNameDialogTest, TheNameIsKeptByTheNextRunWhichAsksNoMore) {
    GiveName("Ada");
    // Quitting saves the name, and the next Boot reads the same data folder. The 30 frames after
    // it, half a second, give the dialog time to appear if it were going to.
    Quit();
    Boot("2026-12-25T10:05:00Z");
    Frames(30);
    EXPECT_EQ(UserProperty::PlayerName(), "Ada");
    EXPECT_FALSE(Showing("AskName"));
}

}  // namespace
}  // namespace gatehold
