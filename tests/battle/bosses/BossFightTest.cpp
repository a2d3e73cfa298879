#include <gtest/gtest.h>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/bosses/BossController.h"
#include "battle/match/GameManager.h"
#include "battle/mobs/MiniMobData.h"
#include "framework/time/TickInterval.h"
#include "matches/modes/PVPMode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/world/SplineFollower.h"
#include "presentation/world/SplinePath.h"
#include "tests/battle/waves/PVPModeFixture.h"

namespace gatehold {
namespace {

// The PVP mode over two boards with one wave that sends one mob a board every second, and a boss
// table of one row (so the roulette picks it every time).
class BossFightTest : public test::PVPModeFixture {
protected:
    void SetUp() override {
        PVPModeFixture::SetUp();
        GameConfig& config = *GameConfig::Ins();
        config.pvpMode.waves.clear();
        config.pvpMode.waves.push_back(WaveConfig{1, 1.0f, 0.0f, {{0, 100, 1}}});
        config.pvpMode.fakeWaveFromIdx = 1;
        config.pvpMode.spawnMiniBossFromWave = 99;
        config.pvpMode.spawnMiniBossPerWave = 100;
        BossConfig row;
        row.id = 4;
        row.name = "Test Drake";
        row.bossTemplate.path = "Battle/Bosses/CinderDrake";
        row.baseHeal = 1000;
        row.multiply = 0.5f;
        row.speed = 1;
        config.bossConfigs = {row};
        BuildMode({101}, {102});
        mode->Reset();
        mode->BossConfig = &config.bossConfigs[0];
        Start(period);
    }
    static void Kill(MobController* mob) { mob->SetDamageImpact(nullptr, 2000000000, false, true); }
    // Sends a mob to the end of its path: it reaches the gate within a frame or two.
    void ToGate(MobController* mob) {
        mob->Follower()->SetPosition(0.999999f);
        for (int i = 0; i < 5 && mob->gameObject().ActiveSelf(); ++i) {
            platform::Engine::Step(1.0 / 60);
            mode->DoUpdate();
        }
    }
    // The boss fight starts 1.5 s after the time-out.
    double FightStart() const { return period + 1.6; }

    const float period = 2.5f;
};

TEST_F(BossFightTest, EachBoardFightsItsOwnCopyOfTheRoundsBossWithItsOwnLeftoversOnly) {
    RunUntil(2.4);
    ASSERT_EQ(local->Mobs.size(), 3u);
    ASSERT_EQ(other->Mobs.size(), 3u);
    // The opponent clears its board; the local board's three mobs are left at the time-out.
    int64_t leftover = 0;
    for (const auto& mob : local->Mobs) leftover += mob->Heal;
    for (auto mobs = other->Mobs; auto& mob : mobs) Kill(mob.Get());
    RunUntil(FightStart());
    ASSERT_TRUE(mode->KillingBoss);
    EXPECT_EQ(mode->BossLevel, 1);
    ASSERT_TRUE(local->Boss());
    ASSERT_TRUE(other->Boss());
    EXPECT_NE(local->Boss(), other->Boss());
    EXPECT_EQ(local->Boss()->MaxHeal, 1000 + leftover);
    EXPECT_EQ(other->Boss()->MaxHeal, 1000);
    EXPECT_EQ(local->Mobs.size(), 1u);
    // The kind's data keeps its row and round alone: what a board added stays with its boss.
    ASSERT_EQ(mode->bossMap.count(4), 1u);
    EXPECT_EQ(mode->bossMap.at(4).additionHeal, 0);
    EXPECT_EQ(mode->bossMap.at(4).wave, 1);
    // A hit on one board's boss changes nothing on the other's.
    local->Boss()->SetDamageImpact(nullptr, 300, false, true);
    EXPECT_EQ(other->Boss()->Heal, 1000);

    Kill(local->Boss());
    EXPECT_TRUE(mode->KillingBoss);
    Kill(other->Boss());
    EXPECT_FALSE(mode->KillingBoss);
    EXPECT_EQ(mode->bossKilled, 2);
    // The roulette draws the next boss (the one row again); half a second after it closes the next
    // period starts, with the next wave at once.
    RunUntil(FightStart() + 7);
    ASSERT_EQ(mode->Periods, 2);
    EXPECT_TRUE(mode->SpawnMobEnabled);
    // The second fight of the kind reuses its data at round 2, with nothing carried over.
    RunUntil(FightStart() + 7 + period + 2);
    ASSERT_TRUE(mode->KillingBoss);
    EXPECT_EQ(mode->BossLevel, 2);
    EXPECT_EQ(mode->bossMap.size(), 1u);
    EXPECT_EQ(mode->bossMap.at(4).wave, 2);
    int64_t fewest = INT64_MAX;
    for (CharacterController* board : {local, other}) {
        ASSERT_TRUE(board->Boss());
        EXPECT_EQ(board->Boss()->Boss()->wave, 2);
        fewest = std::min(fewest, board->Boss()->MaxHeal - board->Boss()->Boss()->additionHeal);
    }
    EXPECT_EQ(fewest, 1500);
}

TEST_F(BossFightTest, ABossAtTheGateCostsTwoHeartsAndCountsAsGone) {
    RunUntil(FightStart());
    ASSERT_TRUE(local->Boss());
    ToGate(local->Boss());
    EXPECT_EQ(local->Heart, 1);
    EXPECT_EQ(mode->bossKilled, 1);
    EXPECT_EQ(local->Boss(), nullptr);
    EXPECT_TRUE(mode->KillingBoss);
}

TEST_F(BossFightTest, TheFightEndsWhenTheLastMobLeavesEitherBoardEvenAnEggAtTheGateAfterBothBosses) {
    RunUntil(FightStart());
    ASSERT_TRUE(local->Boss() && other->Boss());
    MiniMobData egg;
    egg.mobTemplate.path = "Battle/Mobs/BroodEgg";
    egg.heal = 50;
    egg.speed = 2;
    MobController* laid = local->SpawnMiniMob(egg, nullptr);
    ASSERT_TRUE(laid);
    Kill(local->Boss());
    Kill(other->Boss());
    // Both bosses are gone, but an egg still walks.
    EXPECT_TRUE(mode->KillingBoss);
    EXPECT_EQ(mode->bossKilled, 2);
    ToGate(laid);
    EXPECT_EQ(local->Heart, 2);
    EXPECT_FALSE(mode->KillingBoss);
    RunUntil(FightStart() + 7);
    EXPECT_EQ(mode->Periods, 2);
}

TEST_F(BossFightTest, AMatchThatEndsBeforeTheFightGetsNoBoss) {
    RunUntil(period + 0.1);
    ASSERT_FALSE(mode->SpawnMobEnabled);
    mode->StopGame();
    RunUntil(FightStart() + 1);
    EXPECT_EQ(mode->BossLevel, 0);
    EXPECT_EQ(local->Boss(), nullptr);
    EXPECT_EQ(other->Boss(), nullptr);
}

}  // namespace
}  // namespace gatehold
