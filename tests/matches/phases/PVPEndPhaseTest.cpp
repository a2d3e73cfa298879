// Leaving the end of a PVP match opens the results with who won and the opponent board's
// trophies.
#include "matches/phases/PVPEndPhase.h"

#include <gtest/gtest.h>

#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "matches/modes/PVPMode.h"
#include "platform/engine/GameObject.h"
#include "tests/matches/results/EndgameFixture.h"

namespace gatehold::test {
namespace {

class PVPEndPhaseTest : public EndgameFixture {};

TEST_F(PVPEndPhaseTest, ItsExitShowsTheResultsAgainstTheOpponentBoardsTrophies) {
    auto* opponent = platform::GameObject::Create("Opponent")->AddComponent<CharacterController>();
    auto* mode = platform::GameObject::Create("PVP")->AddComponent<PVPMode>([&](PVPMode& m) { m.opponent = opponent; });
    auto* manager = platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->pvpMode = mode;
    struct Case {
        bool win;
        int32_t opponentTrophy;
        int32_t newTrophy;
    };
    // Rank 2's 30 points against an opponent of 150; rank 1's 20 less half of rank 2's 30.
    for (const Case& c : {Case{true, 150, 80}, Case{false, 150, 45}}) {
        SCOPED_TRACE(c.win ? "a win" : "a loss");
        SetPlayer(50, 0);
        views_->Show("Main");
        opponent->Trophy = c.opponentTrophy;
        PVPEndPhase phase;
        phase.GameManager = manager;
        phase.IsWin = c.win;
        phase.OnExit();
        ASSERT_TRUE(views_->CurrentShow(EndgameView::kName));
        auto* view = dynamic_cast<EndgameView*>(views_->CurrentView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->IsWin(), c.win);
        EXPECT_EQ(view->OpponentTrophy(), c.opponentTrophy);
        EXPECT_EQ(view->NewTrophy(), c.newTrophy);
    }
}

}  // namespace
}  // namespace gatehold::test
