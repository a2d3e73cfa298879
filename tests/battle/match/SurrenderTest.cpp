/*
 * Plays PVP matches against the coach and checks how a surrender, lost hearts and the two dialogs
 * act on the match. A surrender reaches the manager directly or through the callback handed to
 * SurrenderDialog, which runs on confirming. The first end of a match fixes its result, reason and
 * statistics, and whatever comes later must leave them alone. The last test plays three matches in
 * a row to follow the drawn boss from one to the next.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/dialogs/RandomBossDialog.h"
#include "battle/dialogs/SurrenderDialog.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "presentation/views/DialogManager.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

// The shipped main scene with a PVP match against the coach under way, its boss drawn.
class SurrenderTest : public ::testing::Test {
protected:
    // The data path has to point into the temporary folder and the game types have to be
    // registered before the scene loads. One frame is stepped before the manager is looked up.
    void SetUp() override {
        platform::Application::SetPersistentDataPath(data_.Path().string());
        RegisterGameTypes();
        ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
        platform::Engine::Step(1.0 / 60);
        manager = platform::Engine::FindObjectOfType<GameManager>();
        ASSERT_TRUE(manager && manager->PhaseManager() && manager->pvpMode);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) platform::Engine::Step(1.0 / 60);
    }
    // Until play has started: the roulette spun and closed, the mode set up, a second on.
    void StartMatch() {
        manager->PlayPVPWithCoach();
        ASSERT_EQ(Phase(), Phase::PVPPlay);
        // The wait is limited to 1200 frames, 20 s of play, so that a mode that does not start
        // fails the test instead of hanging it.
        for (int i = 0; i < 60 * 20 && !manager->pvpMode->Started; ++i) platform::Engine::Step(1.0 / 60);
        ASSERT_TRUE(manager->pvpMode->Started);
    }
    gatehold::Phase Phase() { return manager->PhaseManager()->CurrentPhase(); }
    CharacterController* Local() { return manager->pvpMode->mainCharacter.Get(); }
    CharacterController* Other() { return manager->pvpMode->opponent.Get(); }
    // Reads a statistic from the user data, which outlasts a single match, so a result counted
    // twice would show as 2.
    static int32_t Stat(const char* name) { return UserData::GetStatValue(name).AsInt(); }

    test::TempFolder data_;
    GameManager* manager = nullptr;
};

TEST_F(SurrenderTest, AConfirmedSurrenderLosesAtOnceAndASecondOneChangesNothing) {
    StartMatch();
    ASSERT_EQ(Local()->Heart, 3);
    // The dialog does not know the match; it is the callback passed here that surrenders.
    SurrenderDialog* dialog = SurrenderDialog::Show([this] { manager->Surrender(); });
    ASSERT_TRUE(dialog);
    dialog->OnConfirm();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Phase(), Phase::PVPEnd);
    // The loss shows on the board as well: the surrender takes all 3 hearts at once.
    EXPECT_EQ(Local()->Heart, 0);
    EXPECT_FALSE(manager->IsWin);
    EXPECT_EQ(manager->LastEndReason, GameManager::EndReason::Surrender);
    EXPECT_EQ(Stat(UserProperty::kLoseCount), 1);
    const int64_t ended = manager->MatchEndFrame;
    // Tried once in the same frame and once half a second later, so both an immediate repeat and
    // one during the end phase are covered.
    manager->Surrender();
    Run(0.5);
    manager->Surrender();
    EXPECT_EQ(Stat(UserProperty::kLoseCount), 1);
    EXPECT_EQ(manager->MatchEndFrame, ended);
}

TEST_F(SurrenderTest, ASurrenderAfterTheMatchEndedOrOutsideAMatchChangesNothing) {
    // In the menu.
    manager->Surrender();
    EXPECT_EQ(Phase(), Phase::Stand);
    EXPECT_EQ(Stat(UserProperty::kLoseCount), 0);
    // After a win.
    StartMatch();
    // Takes the opponent's 3 hearts down to 0, which ends the match as a win for the local player.
    Other()->AddHeart(-3);
    ASSERT_EQ(Phase(), Phase::PVPEnd);
    ASSERT_TRUE(manager->IsWin);
    // The end closes the dialog only if it was ever loaded; it is not built to be closed.
    EXPECT_EQ(DialogManager::Ins()->Dialogs().count(SurrenderDialog::kName), 0u);
    // The match is already in its end phase, so the win, the reason Hearts, the 3 hearts and both
    // counts have to stay.
    manager->Surrender();
    EXPECT_TRUE(manager->IsWin);
    EXPECT_EQ(manager->LastEndReason, GameManager::EndReason::Hearts);
    EXPECT_EQ(Local()->Heart, 3);
    EXPECT_EQ(Stat(UserProperty::kWinCount), 1);
    EXPECT_EQ(Stat(UserProperty::kLoseCount), 0);
}

TEST_F(SurrenderTest, CancellingKeepsTheMatchAndAMatchThatEndsClosesTheDialog) {
    StartMatch();
    SurrenderDialog* dialog = SurrenderDialog::Show([this] { manager->Surrender(); });
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsShown());
    // Cancelling keeps the match.
    dialog->OnCancel();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Phase(), Phase::PVPPlay);
    // Losing while it is open closes it.
    ASSERT_TRUE(SurrenderDialog::Show([this] { manager->Surrender(); }));
    // This end does not come from the dialog: the hearts run out while it is open.
    Local()->AddHeart(-3);
    // The pointer is the one from the first Show, so this check counts on Show giving the same
    // dialog again.
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(manager->LastEndReason, GameManager::EndReason::Hearts);
}

TEST_F(SurrenderTest, TheRoulettesPickCarriesOverToTheNextMatchWhichNeverGetsTheSameBoss) {
    const GameConfig* config = GameConfig::Ins();
    // With a single boss there would be no other one to draw for the next match.
    ASSERT_GE(config->bossConfigs.size(), 2u);
    // Null before the first match, so the first boss passes the comparison whichever it is.
    const BossConfig* last = nullptr;
    for (int match = 0; match < 3; ++match) {
        StartMatch();
        const BossConfig* boss = manager->pvpMode->BossConfig;
        ASSERT_TRUE(boss) << match;
        auto* roulette = DialogManager::Ins()->FindDialog<RandomBossDialog>(RandomBossDialog::kName);
        ASSERT_TRUE(roulette);
        // The mode must play the very boss the roulette picked. Bosses are compared by address
        // here and below, not by their contents.
        EXPECT_EQ(roulette->BossConfig(), boss);
        EXPECT_FALSE(roulette->IsShown());
        EXPECT_NE(boss, last) << match;
        last = boss;
        manager->Surrender();
        // The next match may start only from the menu state; the wait gives up after 600 frames,
        // which is 10 s.
        for (int i = 0; i < 60 * 10 && Phase() != Phase::Stand; ++i) platform::Engine::Step(1.0 / 60);
        ASSERT_EQ(Phase(), Phase::Stand);
    }
}

}  // namespace
}  // namespace gatehold
