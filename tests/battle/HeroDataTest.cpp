/*
 * Checks the state of a hero on the board: how it is made from nothing, an id, a card, a sample or
 * another state, what each way keeps, and how its level moves through the cost table. SetUp writes
 * two heroes and ten level rows that the tests share, and some tests replace the rows part way.
 * Hero 101 serves the tests of numbers and levels, while 102 has a class and targeting unlike the
 * defaults, so a value that was not carried over shows up.
 */
#include "battle/HeroData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/battle/HeroContent.h"
#include "framework/items/Hero.h"

namespace gatehold {
namespace {

using test::HeroJson;
using test::HeroNumbers;

// A board hero is made from its type's entry and a recorded one by Clone; a plain copy would
// silently keep what both of them drop.
static_assert(!std::is_copy_constructible_v<HeroData> && !std::is_copy_assignable_v<HeroData>);
// With copying deleted, a growing vector would move its elements even if a move could throw, and
// could then no longer promise to leave the list intact on failure.
static_assert(std::is_nothrow_move_constructible_v<HeroData>);

// The neutral value is 0 for two of the buffs but 1 for ASPDMultiplyBuff, so a state merely filled
// with zeros fails here.
void ExpectDefaultBuffs(const HeroData& data) {
    EXPECT_EQ(data.ASPDBuff, 0.0f);
    EXPECT_EQ(data.ASPDMultiplyBuff, 1.0f);
    EXPECT_EQ(data.CriticalChanceBuff, 0.0f);
}

class HeroDataTest : public test::HeroContentTest {
protected:
    void SetUp() override {
        HeroContentTest::SetUp();
        HeroNumbers ember;  // attack 10/4/3, the class step of a card at class 1
        HeroNumbers frost;
        frost.heroClass = 2;
        // Frost is given targeting but no rarity. Its "Trap" differs both from Ember's "Strongest"
        // and from the default "Front".
        WriteHeroes({HeroJson(101, "Ember", ember), HeroJson(102, "Frost", frost, {test::TargetValue("Trap")})});
        // A row's cost is the price of reaching that level, so the first row is 0 and going from
        // level 1 to 2 costs 20.
        WriteLevels({{1, 0}, {2, 20}, {3, 40}, {4, 80}, {5, 160}, {6, 320}, {7, 640}, {8, 1280}, {9, 2560}, {10, 5120}});
    }

    // A sample at the given level and class with every field away from its default.
    static HeroData BuffedSample(int32_t level, int32_t heroClass) {
        HeroData sample(102, heroClass);
        sample.Level = level;
        sample.Star = 4;
        sample.ASPDBuff = 0.5f;
        sample.ASPDMultiplyBuff = 1.5f;
        sample.CriticalChanceBuff = 0.25f;
        // Copying is deleted, so handing the local back relies on the move constructor.
        return sample;
    }
};

TEST_F(HeroDataTest, ANewStateHoldsTheDefaults) {
    const HeroData data;
    EXPECT_EQ(data.DetailId(), 0);
    EXPECT_EQ(data.Detail.Detail, nullptr);
    EXPECT_EQ(data.TargetType, TargetType::Front);
    EXPECT_EQ(std::vector<int32_t>({data.Star, data.Level, data.Class}), std::vector<int32_t>({1, 1, 1}));
    ExpectDefaultBuffs(data);
}

TEST_F(HeroDataTest, AStateMadeFromAnIdTakesTheGivenClassAndTheDefinitionsTargeting) {
    // The class given, 3, differs from the definition's 2 and from the default 1, so only the
    // right source passes.
    const HeroData data(102, 3);
    EXPECT_EQ(data.DetailId(), 102);
    // The same object is expected, not an equal one: the state points into the item asset.
    EXPECT_EQ(data.Detail.Detail, &Find(102));
    EXPECT_EQ(data.Class, 3) << "not the definition's class 2";
    EXPECT_EQ(data.TargetType, TargetType::Trap);
    EXPECT_EQ(data.Star, 1);
    EXPECT_EQ(data.Level, 1);
    ExpectDefaultBuffs(data);
}

TEST_F(HeroDataTest, AStateMadeFromACardTakesTheCardsOwnClass) {
    Hero card;
    card.Init(Find(102));
    ASSERT_EQ(card.Class(), 2) << "a new card starts at the definition's class";
    // Moving the card away from its definition tells the two apart; at class 2 either source would
    // pass.
    card.SetClass(5);
    const HeroData data(card);
    EXPECT_EQ(data.DetailId(), 102);
    EXPECT_EQ(data.Class, 5);
    EXPECT_EQ(data.TargetType, TargetType::Trap);
    EXPECT_EQ(data.Star, 1);
    EXPECT_EQ(data.Level, 1);
    ExpectDefaultBuffs(data);
}

TEST_F(HeroDataTest, DerivedValuesReadTheDefinitionAtClassAndLevelWithoutStarOrBuffs) {
    struct Case {
        int32_t heroClass, level, star;
        float attack, speed, effect, effectR;
        int64_t heal;
    };
    // Attack 10/4/3, speed 1/0.25/0.125, effect 0.5/0.25/0.0625, second effect 2/0.5/0.25,
    // heal 60/10/8.
    const std::vector<Case> cases = {
        {1, 1, 1, 10, 1.0f, 0.5f, 2.0f, 60},
        {2, 3, 1, 20, 1.5f, 0.875f, 3.0f, 86},
        {2, 3, 5, 20, 1.5f, 0.875f, 3.0f, 86},  // the star is the controller's business
        {3, 10, 2, 45, 2.625f, 1.5625f, 5.25f, 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.heroClass) + " level " + std::to_string(c.level));
        HeroData data(101, c.heroClass);
        data.Level = c.level;
        data.Star = c.star;
        // The buffs are set far from neutral so that any use of them would show: a speed of 1.0
        // doubled, or a critical chance of 0.125 raised by 0.5.
        data.ASPDBuff = 3;
        data.ASPDMultiplyBuff = 2;
        data.CriticalChanceBuff = 0.5f;
        EXPECT_EQ(data.AttackDamage(), c.attack);
        EXPECT_EQ(data.AttackSpeed(), c.speed);
        EXPECT_EQ(data.Effect(), c.effect);
        EXPECT_EQ(data.EffectR(), c.effectR);
        EXPECT_EQ(data.Heal(), c.heal);
        EXPECT_EQ(data.CriticalChance(), 0.125f);
        EXPECT_EQ(data.WaveHealAdd(), 5);
        EXPECT_EQ(data.Template().path, "Battle/Heroes/Ember");
    }
}

TEST_F(HeroDataTest, DerivedValuesFollowLaterChangesOfLevelAndClass) {
    HeroData data(101, 1);
    EXPECT_EQ(data.AttackDamage(), 10.0f);
    // One level step adds 3, and the class step below adds 4 more. A value worked out once at
    // construction would stay at 10.
    data.LevelUp();
    EXPECT_EQ(data.AttackDamage(), 13.0f);
    data.Class = 2;
    EXPECT_EQ(data.AttackDamage(), 17.0f);
}

TEST_F(HeroDataTest, AStateMadeFromASampleIsAtStarOneWithoutBuffs) {
    const HeroData sample = BuffedSample(6, 3);
    // Level 6 and class 3 carry over from the sample, while star 4 falls back to 1; Clone differs
    // in keeping the star.
    const HeroData bought = HeroData::FromSample(sample);
    EXPECT_EQ(bought.DetailId(), 102);
    EXPECT_EQ(bought.Detail.Detail, sample.Detail.Detail);
    EXPECT_EQ(bought.TargetType, TargetType::Trap);
    EXPECT_EQ(bought.Level, 6);
    EXPECT_EQ(bought.Class, 3);
    EXPECT_EQ(bought.Star, 1);
    ExpectDefaultBuffs(bought);
}

TEST_F(HeroDataTest, ACloneKeepsTheStarButNotTheBuffs) {
    HeroData sample = BuffedSample(6, 3);
    sample.TargetType = TargetType::Random;  // a recorded hero's own targeting is kept, not re-read
    const HeroData clone = sample.Clone();
    EXPECT_EQ(clone.DetailId(), 102);
    EXPECT_EQ(clone.TargetType, TargetType::Random);
    EXPECT_EQ(clone.Level, 6);
    EXPECT_EQ(clone.Class, 3);
    EXPECT_EQ(clone.Star, 4);
    ExpectDefaultBuffs(clone);
    EXPECT_EQ(sample.ASPDMultiplyBuff, 1.5f) << "the original keeps its own";
}

TEST_F(HeroDataTest, MovingAStateIntoAListKeepsAllOfIt) {
    std::vector<HeroData> board;
    for (int i = 0; i < 20; ++i) board.push_back(BuffedSample(2 + i % 5, 3));  // regrows several times
    // A move has to carry the buffs along, unlike Clone, or heroes would lose them whenever the
    // list grows.
    for (const HeroData& data : board) {
        EXPECT_EQ(data.Star, 4);
        EXPECT_EQ(data.ASPDMultiplyBuff, 1.5f);
        EXPECT_EQ(data.DetailId(), 102);
    }
}

TEST_F(HeroDataTest, LevellingStopsAtTheNumberOfLevelRows) {
    HeroData data(101, 1);
    EXPECT_EQ(data.MaxLevel(), 10);
    std::vector<int32_t> levels;
    // Nine calls climb from level 1 to 10; the last three find no further level and must leave it
    // alone.
    for (int i = 0; i < 12; ++i) {
        data.LevelUp();
        levels.push_back(data.Level);
    }
    EXPECT_EQ(levels, std::vector<int32_t>({2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10}));
    EXPECT_EQ(data.Star, 1) << "levelling changes nothing else";
    EXPECT_EQ(data.Class, 1);
}

TEST_F(HeroDataTest, LevellingNeverLowersALevelAboveTheTable) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> rows;
        int32_t level, after;
    };
    // Simply taking the smaller of Level + 1 and MaxLevel would fail here: level 7 would drop to
    // 3, the empty table would give 0, and the last case would overflow.
    const std::vector<Case> cases = {
        {{{1, 0}, {2, 20}, {3, 40}}, 7, 7},    // a recorded match from a longer table
        {{{1, 0}, {2, 20}, {3, 40}}, 3, 3},
        {{{1, 0}, {2, 20}, {3, 40}}, 2, 3},
        {{}, 1, 1},                             // no table: no level 0
        {{{1, 0}}, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        WriteLevels(c.rows);
        HeroData data(101, 1);
        data.Level = c.level;
        data.LevelUp();
        EXPECT_EQ(data.Level, c.after) << c.rows.size() << " rows, level " << c.level;
    }
}

TEST_F(HeroDataTest, TheLevelUpCostIsTheNextRowsOrTheLastRowsPastTheTable) {
    // Level 9 pays for row 10. From level 10 on there is no next row, so the last one, 5120,
    // answers; at the largest int even forming the next level would overflow 32 bits.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {1, 20}, {2, 40}, {5, 320}, {9, 5120}, {10, 5120}, {14, 5120}, {std::numeric_limits<int32_t>::max(), 5120},
    };
    for (const auto& [level, cost] : cases) {
        HeroData data(101, 1);
        data.Level = level;
        EXPECT_EQ(data.LevelUpCost(), cost) << "at level " << level;
    }
}

TEST_F(HeroDataTest, TheRowsAreFoundByTheirLevelNotByTheirPlace) {
    WriteLevels({{1, 0}, {3, 300}, {2, 200}});
    HeroData data(101, 1);
    // Level 2 is the third row in the list, so a lookup by place would give 300 here.
    EXPECT_EQ(data.LevelUpCost(), 200);
    data.LevelUp();
    EXPECT_EQ(data.LevelUpCost(), 300);
    data.LevelUp();
    EXPECT_EQ(data.LevelUpCost(), 200) << "past the table: the last row in the list";
}

TEST_F(HeroDataTest, WithoutLevelRowsNothingLevelsAndNothingCosts) {
    WriteLevels({});
    HeroData data(101, 1);
    EXPECT_EQ(data.MaxLevel(), 0);
    EXPECT_EQ(data.LevelUpCost(), 0);
    // An empty table and a missing asset are separate cases: above, the config exists with no
    // rows; from here on there is no config at all. The state made earlier has to cope with the
    // change.
    std::filesystem::remove(config_ / "GameAssets/GameConfig.json");
    GameConfig::Reload();
    ASSERT_EQ(GameConfig::Ins(), nullptr);
    EXPECT_EQ(data.MaxLevel(), 0);
    EXPECT_EQ(data.LevelUpCost(), 0);
    data.LevelUp();
    EXPECT_EQ(data.Level, 1);
}

TEST_F(HeroDataTest, AStateOfAnUnknownHeroReadsAsNothing) {
    // The id and class are kept although nothing is found, and the derived values read as zero
    // without throwing.
    const HeroData data(999, 2);
    EXPECT_EQ(data.DetailId(), 999);
    EXPECT_EQ(data.Detail.Detail, nullptr);
    EXPECT_EQ(data.TargetType, TargetType::Front);
    EXPECT_EQ(data.AttackDamage(), 0.0f);
    EXPECT_EQ(data.Heal(), 0);
    EXPECT_FALSE(data.Template());
}

}  // namespace
}  // namespace gatehold
