/*
 * Pins the arithmetic behind a boss's health and what a boss record hands to its clone. Row fills
 * a config in which just the base health and growth factor vary, so a failing figure points at one
 * of those two. The first test sets round and added health straight on the data and reads GetHeal;
 * the second checks the defaults taken at construction, then changes fields and clones.
 */
#include "battle/bosses/BossData.h"

#include <gtest/gtest.h>

namespace gatehold {
namespace {

BossConfig Row(int32_t baseHeal, float multiply) {
    BossConfig row;
    row.id = 7;
    row.name = "Test";
    row.baseHeal = baseHeal;
    row.multiply = multiply;
    row.speed = 0.5f;
    row.gold = 60;
    return row;
}

TEST(BossData, HealthGrowsByRoundFromTheRowAndAddsWhatTheBoardGaveIt) {
    struct Case {
        int32_t baseHeal;
        float multiply;
        int32_t round;
        int64_t added, heal;
    };
    // Growth counts from the second round: 1000 at 0.5 in round 3 is 1000 + 1000 × 0.5 × 2 = 2000,
    // and the board's 200 is added after that, giving 2200.
    const Case cases[] = {
        {1000, 0.5f, 1, 0, 1000},   {1000, 0.5f, 2, 0, 1500},   {1000, 0.5f, 3, 0, 2000},   {1000, 0.5f, 4, 0, 2500},
        {1000, 0.5f, 3, 200, 2200},
        // The growth is rounded half to even: 2.5 gives 2, 7.5 gives 8.
        {5, 0.5f, 2, 0, 7},         {5, 0.5f, 4, 0, 13},
        // A product past what a 32-bit int holds still adds up in 64 bits.
        {2000000000, 1.5f, 3, 0, 8000000000},
    };
    for (const Case& c : cases) {
        BossData data(Row(c.baseHeal, c.multiply));
        data.wave = c.round;
        data.additionHeal = c.added;
        EXPECT_EQ(data.GetHeal(), c.heal) << c.baseHeal << " x " << c.multiply << " round " << c.round << " + " << c.added;
    }
}

TEST(BossData, ABossCostsTwoHeartsPaysItsRowsGoldAndItsCloneKeepsRoundAndAddedHealth) {
    BossData data(Row(1000, 0.5f));
    EXPECT_TRUE(data.isBoss);
    EXPECT_EQ(data.damage, 2);
    EXPECT_EQ(data.gold, 60);
    EXPECT_FLOAT_EQ(data.GetSpeed(), 0.5f);
    data.wave = 3;
    data.additionHeal = 120;
    // Moved off the row's 60 so that a clone rebuilt from the config, not copied from this object,
    // would show the wrong gold.
    data.gold = 75;
    data.isMc = false;
    const auto copy = data.Clone();
    const auto* boss = dynamic_cast<const BossData*>(copy.get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossConfig.id, 7);
    EXPECT_EQ(boss->wave, 3);
    EXPECT_EQ(boss->additionHeal, 120);
    EXPECT_EQ(boss->gold, 75);
    EXPECT_EQ(boss->damage, 2);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->GetHeal(), data.GetHeal());
}

}  // namespace
}  // namespace gatehold
