/*
 * Checks level and stage look-ups on a table of ten levels with three stages each. The helper
 * builds a new table for a test, so a test may change its own copy. A look-up that finds nothing
 * answers null, while asking an empty table or level for its maximum throws.
 */
#include <gtest/gtest.h>

#include "framework/definitions/BaseLevelConfig.h"
#include "framework/definitions/BaseLevelConfigs.h"
#include "framework/definitions/BaseStageConfig.h"

namespace gatehold {
namespace {

using Level = BaseLevelConfig<BaseStageConfig>;
using Levels = BaseLevelConfigs<Level, BaseStageConfig>;

Levels TenLevelsOfThreeStages() {
    Levels table;
    for (int32_t l = 1; l <= 10; ++l) {
        Level level;
        level.level = l;
        for (int32_t s = 1; s <= 3; ++s) {
            BaseStageConfig stage;
            stage.stage = s;
            level.stages.push_back(stage);
        }
        table.levels.push_back(level);
    }
    return table;
}

TEST(BaseLevelConfigs, LevelsPastTheLastRepeatFromTheFakeLevel) {
    const Levels table = TenLevelsOfThreeStages();
    struct Case {
        int32_t asked, found;
    };
    // Levels 2 to 10 repeat past the end, a cycle of 9: level 11 gives 2 + 0 % 9 = 2, 19 gives 2 +
    // 8 % 9 = 10, and 20 starts over at 2. The last case takes the largest int32_t.
    const Case cases[] = {{1, 1}, {10, 10}, {11, 2}, {12, 3}, {19, 10}, {20, 2}, {2147483647, 2 + (2147483647 - 11) % 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const Level* level = table.FindLevel(c.asked);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->level, c.found);
    }
    EXPECT_EQ(table.FindLevel(0), nullptr);
}

TEST(BaseLevelConfigs, AFakeLevelPastTheLastMapsNothingInsteadOfDividingByZero) {
    Levels table = TenLevelsOfThreeStages();
    // Repeating from 11 in a table that ends at 10 leaves a cycle of 10 - 11 + 1 = 0 levels.
    // Levels inside the table are still found.
    table.fakeLevelFrom = 11;
    EXPECT_EQ(table.FindLevel(12), nullptr);
    EXPECT_NE(table.FindLevel(10), nullptr);
}

TEST(BaseLevelConfigs, TheNextStageMovesToTheNextLevelAfterTheLastStage) {
    const Levels table = TenLevelsOfThreeStages();
    int32_t level = 0, stage = 0;
    table.UpdateNextLevelStage(4, 2, level, stage);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(stage, 3);
    table.UpdateNextLevelStage(4, 3, level, stage);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(stage, 1);
    EXPECT_TRUE(table.IsLastLevel(10));
    // Level 0 is not in the table, and stage 1 of it counts as a last stage.
    EXPECT_TRUE(table.IsLastStage(0, 1));
    EXPECT_FALSE(table.IsLastStage(4, 2));
    EXPECT_EQ(table.FindStage(3, 2)->stage, 2);
    EXPECT_EQ(table.FindStage(3, 4), nullptr);
}

TEST(BaseLevelConfigs, EmptyTablesFailLoudly) {
    const Levels empty;
    EXPECT_THROW(empty.MaxLevel(), std::out_of_range);
    const Level noStages;
    EXPECT_THROW(noStages.Stage(), std::out_of_range);
    EXPECT_THROW(noStages.MaxStage(), std::out_of_range);
}

}  // namespace
}  // namespace gatehold
