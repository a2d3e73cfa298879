#include "matches/phases/PVPFindOponentPhase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/bot/BotController.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

// The shipped main scene, a frame in, with a player of `playCount` PVP matches.
class FindOpponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Application::SetPersistentDataPath(data_.Path().string());
        RegisterGameTypes();
        ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
        platform::Engine::Step(1.0 / 60);
        manager = platform::Engine::FindObjectOfType<GameManager>();
        ASSERT_TRUE(manager && manager->PhaseManager());
        search = manager->PhaseManager()->Handler<PVPFindOponentPhase>(Phase::PVPFindOpponent);
        ASSERT_TRUE(search);
    }
    BotController* Bot() const { return manager->pvpMode->opponent->Bot.Get(); }
    CharacterController* Opponent() const { return manager->pvpMode->opponent.Get(); }
    void Play(int32_t playCount) {
        UserSaveData::Ins()->pvpPlayCount = playCount;
        manager->PlayPVP();
        ASSERT_EQ(manager->PhaseManager()->CurrentPhase(), Phase::PVPPlay);
    }

    test::TempFolder data_;
    GameManager* manager = nullptr;
    PVPFindOponentPhase* search = nullptr;
};

TEST_F(FindOpponentTest, TheFirstTenMatchesCapTheBotOneStepEachAndLaterOnesDoNot) {
    struct Case {
        int32_t played, cap, playedAfter;
    };
    for (const Case& c : {Case{0, 5, 1}, Case{1, 12, 2}, Case{4, 20, 5}, Case{6, 25, 7}, Case{9, 30, 10}, Case{10, -1, 10},
                          Case{100, -1, 100}}) {
        Play(c.played);
        EXPECT_EQ(Bot()->actionLimit, c.cap) << c.played;
        EXPECT_EQ(UserSaveData::Ins()->pvpPlayCount, c.playedAfter) << c.played;
        manager->PhaseManager()->SetPhase(Phase::Stand);
    }
    // The coach start takes its step of the table too.
    manager->PlayPVPWithCoach();
    EXPECT_EQ(Bot()->actionLimit, -1);
    UserSaveData::Ins()->pvpPlayCount = 3;
    manager->PhaseManager()->SetPhase(Phase::Stand);
    manager->PlayPVPWithCoach();
    EXPECT_EQ(Bot()->actionLimit, 20);
    EXPECT_TRUE(Bot()->IsCoach);
    EXPECT_EQ(UserSaveData::Ins()->pvpPlayCount, 4);
}

TEST_F(FindOpponentTest, ARecordFromTheSearchIsPlayedAndARefusedOneLeavesTheCoachWithTheReasonLogged) {
    UserProperty::SetTrophy(StatValue(321));
    GameMatchData record;
    record.PlayerName = "<b>Rival</b>";
    record.Trophy = 450;
    record.Deck = {{104, 2}, {105, 1}};
    record.AddAction(1, GameMatchData::ActionType::BUY_HERO, 104, 3);
    search->SetSearchAnswer(record);
    Play(100);
    EXPECT_FALSE(Bot()->IsCoach);
    EXPECT_EQ(Opponent()->PlayerName, "Rival");
    EXPECT_EQ(Opponent()->Trophy, 450);
    EXPECT_EQ(Bot()->gameMatchData.Actions.size(), 1u);
    // The player's own record is stamped for the save rule.
    EXPECT_EQ(manager->pvpMode->mainCharacter->GameMatchData->Trophy, 321);
    manager->PhaseManager()->SetPhase(Phase::Stand);

    record.Deck.push_back({104, 1});
    search->SetSearchAnswer(record);
    test::LogCapture log;
    Play(100);
    EXPECT_TRUE(Bot()->IsCoach);
    EXPECT_EQ(Opponent()->PlayerName, "Coach");
    EXPECT_TRUE(Bot()->gameMatchData.Actions.empty());
    // The save rule reads the player's trophies from the coach's record.
    EXPECT_EQ(Bot()->gameMatchData.Trophy, 321);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "The opponent's record is refused: Deck[2].Id: hero 104 is already in the deck at Deck[0]; the coach plays"))
        << log.Text();
    manager->PhaseManager()->SetPhase(Phase::Stand);

    // An answer is used by one search only.
    Play(100);
    EXPECT_TRUE(Bot()->IsCoach);
}

}  // namespace
}  // namespace gatehold
