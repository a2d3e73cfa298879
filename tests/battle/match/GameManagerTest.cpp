/*
 * Checks two rules of match records without loading a scene. The first decides whether a won match
 * is stored and which trophies it is stored under; the second packs the slots of an action into
 * one number.
 */
#include "battle/match/GameManager.h"

#include <gtest/gtest.h>

#include "matches/records/GameMatchData.h"

namespace gatehold {
namespace {

// The storing rule on the shipped ranks (rank: trophies from, deck power up to, actions needed):
// 5: 700, 40, 9; 6: 1000, 52, 10; 7: 1400, 66, 10.
TEST(ShouldSaveMatchData, StoresWonRecordsWithEnoughActionsInTheBucketTheyBelongIn) {
    // ShouldSaveMatchData may rewrite the trophies of the first record it is given, so each case
    // also states the value expected afterwards.
    struct Case {
        const char* name;
        bool win;
        int32_t trophy;
        float deckPower;
        int actions;
        int32_t opponentTrophy;
        bool stored;
        int32_t trophyAfter;
    };
    // 950 trophies belong to rank 5, which asks for 9 actions. A deck power of 35 is within that
    // rank's 40, so the record moves up to the opponent's 1200 but stays at 950 against 300. A
    // deck power of 60 is past 52 and within 66, which is rank 7, and gives 1450 whatever the
    // opponent has; 9 actions are still enough there, since the trophy rank sets that number.
    for (const Case& c : {
             Case{"a lost match", false, 950, 35, 20, 1200, false, 950},
             Case{"fewer actions than the trophy rank asks", true, 950, 35, 8, 1200, false, 950},
             Case{"exactly the trophy rank's actions", true, 950, 35, 9, 300, true, 950},
             Case{"deck and trophies both below the opponent", true, 950, 35, 9, 1200, true, 1200},
             Case{"a deck above the trophy rank", true, 950, 60, 9, 1200, true, 1450},
             Case{"a deck above the rank, opponent below", true, 950, 60, 9, 100, true, 1450},
             Case{"all of one rank", true, 750, 35, 9, 720, true, 750},
         }) {
        GameMatchData mine;
        mine.Trophy = c.trophy;
        mine.DeckPower = c.deckPower;
        for (int i = 0; i < c.actions; ++i) mine.AddAction(static_cast<float>(i), GameMatchData::ActionType::BUY_HERO, 101, i);
        GameMatchData opponent;
        opponent.Trophy = c.opponentTrophy;
        EXPECT_EQ(GameManager::ShouldSaveMatchData(c.win, mine, opponent), c.stored) << c.name;
        EXPECT_EQ(mine.Trophy, c.trophyAfter) << c.name;
    }
}

TEST(GameMatchData, PacksTwoSlotsIntoOneNumber) {
    GameMatchData record;
    // The second slot counts 256 times: 3 + 12 * 256 = 3075. A lone slot of -1 stays -1.
    record.AddAction(1.5f, GameMatchData::ActionType::SWAP_HERO, 101, 3, 12);
    record.AddAction(2.0f, GameMatchData::ActionType::LEVEL_UP_HERO, 101, -1);
    EXPECT_EQ(record.Actions[0].Slot, 3075);
    EXPECT_EQ(record.Actions[1].Slot, -1);
}

}  // namespace
}  // namespace gatehold
