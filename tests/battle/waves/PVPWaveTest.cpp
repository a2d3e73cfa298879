#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/mobs/HeroMobController.h"
#include "framework/time/TickInterval.h"
#include "matches/modes/PVPMode.h"
#include "platform/Trace.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/world/SplinePath.h"
#include "tests/battle/waves/PVPModeFixture.h"

namespace gatehold {
namespace {

// The PVP mode over two boards on a wave list of the test's own.
class PVPWaveTest : public test::PVPModeFixture {
protected:
    void SetUp() override {
        PVPModeFixture::SetUp();
        GameConfig& config = *GameConfig::Ins();
        PVPModeConfig& waves = config.pvpMode;
        waves.waves.clear();
        waves.waves.push_back(WaveConfig{1, 1.0f, 2.0f, {{0, 2, 1}, {0, 1, 1}}});
        waves.waves.push_back(WaveConfig{2, 0.5f, 1.0f, {{0, 0, 1}, {0, 3, 1}}});
        waves.fakeWaveFromIdx = 1;
        waves.spawnMiniBossFromWave = 99;
        waves.spawnMiniBossPerWave = 100;
        BuildMode({101, 102}, {103, 104});
    }
    static int32_t FirstMobHero(const CharacterController& board) {
        for (const auto& m : board.PrivateMobs)
            if (auto* hero = dynamic_cast<HeroMobController*>(m.Get()); hero && hero->Model) return hero->Model->DetailId();
        return 0;
    }
};

TEST_F(PVPWaveTest, GroupsSpawnOnScheduleAndEachBoardMeetsTheOthersLineUp) {
    Start(100);
    struct Step {
        double at;
        int32_t spawned, wave;
    };
    // Wave 1: 2 then 1 mob, a spawn a second from 2 s; wave 2 skips its empty group and sends 3,
    // half a second apart, from a second after wave 1's last spawn.
    for (const Step& s : {Step{1.9, 0, 1}, Step{2.0, 1, 1}, Step{3.0, 2, 1}, Step{4.0, 3, 2}, Step{4.9, 3, 2},
                          Step{5.0, 4, 2}, Step{5.5, 5, 2}, Step{6.0, 6, 3}}) {
        RunUntil(s.at);
        EXPECT_EQ(local->SpawnCount, s.spawned) << "at " << s.at;
        EXPECT_EQ(other->SpawnCount, s.spawned) << "at " << s.at;
        EXPECT_EQ(mode->CurrentWave, s.wave) << "at " << s.at;
    }
    EXPECT_EQ(FirstMobHero(*local), 103);
    EXPECT_EQ(FirstMobHero(*other), 101);
}

TEST_F(PVPWaveTest, ATimeOutStartsTheNextPeriodWithTheNextWaveAtOnce) {
    Start(2.5f);
    RunUntil(2.4);
    ASSERT_EQ(local->SpawnCount, 1);
    ASSERT_EQ(mode->Periods, 1);
    // The rest of wave 1 is dropped; wave 2 starts with no delay in the frame after the time-out.
    RunUntil(2.55);
    EXPECT_EQ(mode->Periods, 2);
    EXPECT_EQ(mode->CurrentWave, 2);
    EXPECT_EQ(local->SpawnCount, 2);
    EXPECT_NEAR(manager->RemainingTime(), 2.5f - 0.05f, 0.05f);
}

TEST_F(PVPWaveTest, GroupCountsGrowWithTheRepeatsOfTheWaveList) {
    struct Case {
        float ratio;
        int32_t amount, count;
    };
    for (const Case& c : {Case{0.1f, 5, 6}, Case{0.1f + 0.1f, 5, 6}, Case{0.1f, 4, 4}, Case{0.1f + 0.1f, 4, 5}}) {
        mode->MobGroups = {{0, c.amount, 1}};
        mode->MobGroupCursor = 0;
        mode->AdditionMobRatio = c.ratio;
        mode->UpdateNextGroup();
        EXPECT_EQ(mode->SpawnMobCount, c.count) << c.ratio << " x " << c.amount;
    }
}

TEST_F(PVPWaveTest, ALineUpShorterThanTheWaveSendsNothingForTheMissingGroup) {
    other->SetUp(Deck({103}));
    mode->SetUp();
    Start(100);
    RunUntil(4.0);
    // Group 2 names the opponent's second hero, which it has not: the local board meets none.
    EXPECT_EQ(local->SpawnCount, 2);
    EXPECT_EQ(other->SpawnCount, 3);
}

// Each board meets the other's line-up, so the group line says what each board is really sent.
TEST_F(PVPWaveTest, TheGroupLineSaysWhatEachBoardIsSent) {
    struct Case {
        const char* name;
        std::vector<int32_t> localDeck, otherDeck;
        const char* group2;  // the line of wave 1's group 2
    };
    const std::vector<Case> cases = {
        {"both line-ups long enough", {101, 102}, {103, 104}, "group 2 of wave 1: 1 mobs"},
        {"the opponent's too short", {101, 102}, {103},
         "group 2 of wave 1: 1 mobs to opponent, none to local (no hero 2 in the opponent line-up)"},
        {"the local one too short", {101}, {103, 104},
         "group 2 of wave 1: 1 mobs to local, none to opponent (no hero 2 in the local line-up)"},
        {"both too short", {101}, {103}, "group 2 of wave 1: none sent (no hero 2 in either line-up)"},
    };
    for (const Case& c : cases) {
        platform::Engine::Reset();
        SetUp();
        std::vector<HeroData> localDeck, otherDeck;
        for (int32_t id : c.localDeck) localDeck.emplace_back(id, 1);
        for (int32_t id : c.otherDeck) otherDeck.emplace_back(id, 1);
        local->SetUp(std::move(localDeck));
        other->SetUp(std::move(otherDeck));
        mode->SetUp();
        std::vector<std::string> groups;
        const int listener = platform::Trace::Add([&](int64_t, const std::string& line) {
            if (line.starts_with("match: group ")) groups.push_back(line.substr(7));
        });
        Start(100);
        // Group 2 comes after group 1's second spawn, at 3 s.
        RunUntil(3.5);
        platform::Trace::Remove(listener);
        EXPECT_EQ(groups, (std::vector<std::string>{"group 1 of wave 1: 2 mobs", c.group2})) << c.name;
    }
}

TEST_F(PVPWaveTest, WavesWhoseGroupsAreAllEmptyDoNotLoopForEver) {
    for (auto& wave : GameConfig::Ins()->pvpMode.waves)
        for (auto& group : wave.mobGroups) group.amount = 0;
    Start(100);
    RunUntil(3);
    EXPECT_EQ(local->SpawnCount, 0);
    EXPECT_EQ(mode->SpawnMobCount, 0);
}

}  // namespace
}  // namespace gatehold
