/*
 * Checks one saved user block in three steps: the text a new block writes, a full round trip
 * through a restart, and the move to the next level and stage. Each test gets the block from
 * BasicUserData::Ins(), changes its public fields, and then compares memory with the text Stored
 * reads back. The last test also subscribes a Recorder, so that the save and the notification of
 * one call are checked together.
 */
#include "framework/data/BasicUserData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/definitions/BaseLevelConfig.h"
#include "framework/definitions/BaseLevelConfigs.h"
#include "framework/definitions/BaseStageConfig.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold {
namespace {

using test::Recorder;

using LevelTable = BaseLevelConfigs<BaseLevelConfig<BaseStageConfig>, BaseStageConfig>;

// Levels 1 to 3 of three stages each.
LevelTable ThreeStages() {
    LevelTable table;
    for (int32_t level = 1; level <= 3; ++level) {
        BaseLevelConfig<BaseStageConfig> row;
        row.level = level;
        // emplace_back returns the new element, so its stage number can be set in the same
        // statement.
        for (int32_t stage = 1; stage <= 3; ++stage) row.stages.emplace_back().stage = stage;
        table.levels.push_back(row);
    }
    return table;
}

using BasicUserDataTest = test::UserBlockFixture;

TEST_F(BasicUserDataTest, ANewBlockIsWrittenWithItsDefaults) {
    ASSERT_NE(BasicUserData::Ins(), nullptr);
    // The whole text is compared, which pins the member order, the trailing $type, and the
    // difference between a null uid and an empty name.
    EXPECT_EQ(Stored("BasicUserData"),
              R"({"uid":null,"name":"","facebookID":null,"soundOn":true,"musicOn":true,"vip":false,)"
              R"("level":1,"stage":1,"matchNum":0,"$type":"BasicUserData"})");
}

TEST_F(BasicUserDataTest, EveryFieldSurvivesARestart) {
    BasicUserData* block = BasicUserData::Ins();
    block->uid = "u-1";
    block->name = "Ann";
    block->facebookID = "fb";
    block->soundOn = false;
    block->musicOn = false;
    block->vip = true;
    block->level = 4;
    block->stage = 2;
    block->matchNum = 17;
    block->Save();
    // Save has to come before the restart, and the block is fetched again after it, because the
    // old pointer belongs to the run that ended.
    Restart();
    block = BasicUserData::Ins();
    EXPECT_EQ(block->uid, "u-1");
    EXPECT_EQ(block->name, "Ann");
    EXPECT_EQ(block->facebookID, "fb");
    EXPECT_FALSE(block->soundOn);
    EXPECT_FALSE(block->musicOn);
    EXPECT_TRUE(block->vip);
    EXPECT_EQ(block->level, 4);
    EXPECT_EQ(block->stage, 2);
    EXPECT_EQ(block->matchNum, 17);
    EXPECT_FALSE(block->dirty) << "a loaded block has nothing new to write";
}

TEST_F(BasicUserDataTest, UpdateNextLevelStageFollowsTheTableThenSavesAndNotifiesLevel) {
    struct Case {
        int32_t level, stage, newLevel, newStage;
    };
    // With three stages in each level, level 2 stage 1 moves to stage 2 of the same level, while
    // level 2 stage 3 is the last one and moves to level 3 stage 1.
    for (const Case& c : {Case{2, 1, 2, 2}, Case{2, 3, 3, 1}}) {
        Wipe();
        BasicUserData* block = BasicUserData::Ins();
        block->level = c.level;
        block->stage = c.stage;
        std::vector<std::string> calls;
        Recorder observer("observer", calls);
        block->Subcribe(&observer, {BasicUserData::kLevelScope});
        // Drops whatever the subscription itself may have recorded, so the log holds just the
        // calls made by UpdateNextLevelStage.
        calls.clear();

        block->UpdateNextLevelStage(ThreeStages());
        EXPECT_EQ(block->level, c.newLevel);
        EXPECT_EQ(block->stage, c.newStage);
        EXPECT_EQ(calls, std::vector<std::string>{"observer:level"});
        EXPECT_FALSE(block->dirty);
        const std::string stored = Stored("BasicUserData");
        // The two members are searched as one piece, which works because level is written directly
        // before stage.
        EXPECT_NE(stored.find("\"level\":" + std::to_string(c.newLevel) + ",\"stage\":" + std::to_string(c.newStage)),
                  std::string::npos)
            << stored;
    }
}

}  // namespace
}  // namespace gatehold
