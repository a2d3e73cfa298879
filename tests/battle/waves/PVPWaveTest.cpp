#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/mobs/HeroMobController.h"
#include "framework/time/TickInterval.h"
#include "matches/modes/PVPMode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {
namespace {

using platform::GameObject;

// Two boards with paths too long to walk, the PVP mode over them on a wave list of the test's
// own, and the shipped heroes and mob template.
class PVPWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        GameConfig& config = *GameConfig::Ins();
        PVPModeConfig& waves = config.pvpMode;
        waves.waves.clear();
        waves.waves.push_back(WaveConfig{1, 1.0f, 2.0f, {{0, 2, 1}, {0, 1, 1}}});
        waves.waves.push_back(WaveConfig{2, 0.5f, 1.0f, {{0, 0, 1}, {0, 3, 1}}});
        waves.fakeWaveFromIdx = 1;
        waves.spawnMiniBossFromWave = 99;
        waves.spawnMiniBossPerWave = 100;
        manager = GameObject::Create("Manager")->AddComponent<GameManager>();
        GameObject* modeObject = GameObject::Create("PVP");
        modeObject->SetActive(false);
        local = Board(modeObject, "Local");
        other = Board(modeObject, "Opponent");
        mode = modeObject->AddComponent<PVPMode>([&](PVPMode& m) {
            m.mainCharacter = local;
            m.opponent = other;
        });
        modeObject->SetActive(true);
        mode->GameManager = platform::Ref<GameManager>(manager);
        local->IsMC = true;
        local->SetUp(Deck({101, 102}));
        other->SetUp(Deck({103, 104}));
        mode->SetUp();
    }
    static std::vector<HeroData> Deck(std::initializer_list<int32_t> ids) {
        std::vector<HeroData> deck;
        for (int32_t id : ids) deck.emplace_back(id, 1);
        return deck;
    }
    CharacterController* Board(GameObject* parent, const std::string& name) {
        GameObject* root = GameObject::Create(name, parent);
        auto* path = GameObject::Create("Path", root)->AddComponent<SplinePath>([](SplinePath& p) {
            p.points = {{0, 0, 0}, {0, 0, 10000}};
        });
        root->AddComponent<TickInterval>();
        return root->AddComponent<CharacterController>([&](CharacterController& b) { b.splines.emplace_back(path); });
    }
    // Runs the mode's frames until `seconds` after the start of play (a hair past it).
    void RunUntil(double seconds) {
        while (platform::Time::TimeD() < start + seconds + 1e-3) {
            platform::Engine::Step(1.0 / 60);
            mode->DoUpdate();
        }
    }
    void Start(float period) {
        mode->SetDuration(period);
        mode->StartGame();
        start = platform::Time::TimeD();
    }
    static int32_t FirstMobHero(const CharacterController& board) {
        for (const auto& m : board.PrivateMobs)
            if (auto* hero = dynamic_cast<HeroMobController*>(m.Get()); hero && hero->Model) return hero->Model->DetailId();
        return 0;
    }

    GameManager* manager = nullptr;
    PVPMode* mode = nullptr;
    CharacterController* local = nullptr;
    CharacterController* other = nullptr;
    double start = 0;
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
