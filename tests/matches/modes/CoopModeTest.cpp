/*
 * Plays the Coop mode on two boards in simulated time and checks the figures it keeps per wave,
 * the health of each spawn, the way of a mob from its private path to the shared one, and the boss
 * fight after the time-out. A test sets its waves, builds the mode, starts it and runs frames to a
 * chosen second; mobs are then put near the end of their path instead of walking it. Waves and the
 * boss table have to be in the tuning asset before the mode is built, and results are read from
 * the boards, the mode and the match trace.
 */
#include "matches/modes/CoopMode.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/bosses/BossController.h"
#include "battle/mobs/HeroCoopMobData.h"
#include "matches/modes/CoopWaveController.h"
#include "platform/engine/GameObject.h"
#include "tests/matches/modes/CoopModeFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using test::CoopModeFixture;

// Adds nothing to the fixture but a suite name; the boss fights below have a suite of their own,
// whose SetUp already starts the match.
class CoopModeTest : public CoopModeFixture {};

TEST_F(CoopModeTest, HealthGrowthAndCardPointsFollowTheWaves) {
    struct Case {
        int32_t addCardAfterWave;
        int32_t wave;
        int32_t cardPoint;
        int32_t cardAddValue;
        int32_t addHeal;
    };
    Waves({{101, 1}});
    BuildMode();
    // Each wave first adds the card value to the points, then raises the value by one if the
    // wave's number is a multiple of addCardAfterWave. With 40, the 40th wave still adds 1 (40
    // points) and the 41st adds 2 (42). With 1, the points are 1 + 2 + ... + 40 = 820. Zero or a
    // negative number leaves the value at 1, so 41 waves give 41 points.
    for (const Case& c : {
             Case{40, 1, 1, 1, 10},     Case{40, 2, 2, 1, 20},     Case{40, 40, 40, 2, 400}, Case{40, 41, 42, 2, 410},
             Case{1, 1, 1, 2, 10},      Case{1, 2, 3, 3, 20},      Case{1, 40, 820, 41, 400}, Case{1, 41, 861, 42, 410},
             Case{0, 1, 1, 1, 10},      Case{0, 40, 40, 1, 400},   Case{0, 41, 41, 1, 410},  Case{-3, 41, 41, 1, 410},
         }) {
        GameConfig::Ins()->coopMode.addCardAfterWave = c.addCardAfterWave;
        mode->Reset();
        mode->SetUp();
        // Waves are advanced by hand with no frame run, so nothing spawns and Heal keeps its
        // starting 100 while AddHeal gains 10 a wave.
        for (int32_t w = 0; w < c.wave; ++w) mode->UpdateNextWave(false);
        const std::string at = "every " + std::to_string(c.addCardAfterWave) + ", wave " + std::to_string(c.wave);
        ASSERT_EQ(mode->CurrentWave, c.wave) << at;
        EXPECT_EQ(mode->CardPoint, c.cardPoint) << at;
        EXPECT_EQ(mode->CardAddValue, c.cardAddValue) << at;
        EXPECT_EQ(mode->AddHeal, c.addHeal) << at;
        EXPECT_EQ(mode->Heal, 100) << at << ": only spawns raise it";
    }
}

TEST_F(CoopModeTest, HealthGrowthAndCardPointsStopAtThe32BitBound) {
    Waves({{101, 1}});
    GameConfig::Ins()->coopMode.addCardAfterWave = 1;
    BuildMode();
    // Set just below the bound before play starts, so that the first wave's step (10 more growth,
    // the card value onto the points, one more on the value) would overflow each of the last three
    // figures.
    mode->Heal = INT32_MAX - 5;
    mode->AddHeal = INT32_MAX - 3;
    mode->CardPoint = INT32_MAX - 1;
    mode->CardAddValue = INT32_MAX;
    Start(100);
    EXPECT_EQ(mode->AddHeal, INT32_MAX);
    EXPECT_EQ(mode->CardPoint, INT32_MAX);
    EXPECT_EQ(mode->CardAddValue, INT32_MAX);
    // The first mob comes at 0 s and the second wave's at 1 s, so two have spawned on each board.
    RunUntil(1.1);
    const std::vector<MobController*> mobs = BySpawn(*local);
    ASSERT_EQ(mobs.size(), 2u);
    EXPECT_EQ(mobs[0]->MaxHeal, INT32_MAX - 5);
    EXPECT_EQ(mobs[1]->MaxHeal, INT32_MAX) << "the health after the first spawn stops at the bound";
    EXPECT_EQ(mode->Heal, INT32_MAX);
}

TEST_F(CoopModeTest, EachSpawnGetsTheHealthOfTheOneBeforePlusTheWavesGrowthOnBothBoards) {
    // Wave 1: three mobs of hero 101; wave 2: three of hero 102.
    Waves({{101, 3}, {102, 3}});
    BuildMode();
    test::TraceRecorder trace;
    Start(100);
    RunUntil(5.5);
    // A spawn takes the current health, which then grows by the wave's step: 10 in wave 1 and 20
    // in wave 2. The third mob has 120 and leaves 130 for the fourth, the first of wave 2; from
    // there the steps are 20, up to 170, and 190 is left for a seventh.
    const std::vector<int64_t> expected{100, 110, 120, 130, 150, 170};
    for (CharacterController* board : {local, other}) {
        const std::vector<MobController*> mobs = BySpawn(*board);
        ASSERT_EQ(mobs.size(), expected.size());
        for (size_t i = 0; i < mobs.size(); ++i) {
            EXPECT_EQ(mobs[i]->MaxHeal, expected[i]) << "spawn " << i + 1;
            EXPECT_EQ(mobs[i]->Heal, expected[i]) << "spawn " << i + 1;
        }
        // The group's configured hero at class 1, not a copy of a line-up.
        auto* first = dynamic_cast<HeroCoopMobData*>(mobs[0]->Data.get());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->heroData.DetailId(), 101);
        EXPECT_EQ(first->heroData.Class, 1);
        EXPECT_EQ(dynamic_cast<HeroCoopMobData*>(mobs[3]->Data.get())->heroData.DetailId(), 102);
    }
    EXPECT_EQ(mode->Heal, 190);
    EXPECT_EQ(trace.Count(" health 150 speed "), 2) << "the spawn lines tell the health, one a board";
    EXPECT_EQ(trace.Count("match: card points 2 (+1 a wave)"), 1);
}

TEST_F(CoopModeTest, TheWaveDriverMakesTheGroupsHeroAtItsStar) {
    Waves({{101, 1}});
    BuildMode();
    CoopWaveController driver(*local);
    // The group's fields are hero, amount and star: the 3 comes back as the star, while class and
    // level stay 1 and the amount has no part in the hero.
    const std::optional<HeroData> hero = driver.GetHeroData(MobGroupConfig{104, 5, 3}, 1);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->DetailId(), 104);
    EXPECT_EQ(hero->Class, 1);
    EXPECT_EQ(hero->Level, 1);
    EXPECT_EQ(hero->Star, 3);
    EXPECT_FALSE(driver.GetHeroData(MobGroupConfig{99999, 5, 1}, 1)) << "a hero nobody defined sends nothing";
    EXPECT_TRUE(dynamic_cast<HeroCoopMobData*>(driver.GetHeroMobData().get()));
}

TEST_F(CoopModeTest, AMobWalksItsPrivatePathThenTheSharedPathAndLosesTheMatchAtTheCommonGate) {
    Waves({{101, 2}});
    BuildMode();
    test::TraceRecorder trace;
    Start(100);
    RunUntil(0.1);
    ASSERT_EQ(local->Mobs.size(), 1u);
    MobController* mob = local->Mobs.front().Get();
    const int32_t number = mob->SpawnNumber;

    // The helper stops as soon as the mob changes its path, so this call ends at the start of the
    // shared path and the second one below ends at the gate.
    ToPathEnd(mob);
    EXPECT_TRUE(mob->gameObject().ActiveSelf());
    EXPECT_EQ(mob->Follower()->Spline(), shared);
    EXPECT_TRUE(mob->Follower()->IsPlaying());
    EXPECT_FALSE(Lists(local->PrivateMobs, mob));
    for (CharacterController* board : {local, other}) {
        EXPECT_TRUE(Lists(board->SharedMobs, mob));
        EXPECT_TRUE(Lists(board->Mobs, mob));
    }
    // One handler from each board: with a second one from the same board a kill would be counted
    // twice there.
    EXPECT_EQ(mob->onDead.Count(), 2u) << "each board answers its death once";
    EXPECT_TRUE(losers.empty()) << "the private path's end is no gate";
    EXPECT_EQ(trace.Count("match: shared local #" + std::to_string(number) + " "), 1);

    ToPathEnd(mob);
    ASSERT_EQ(losers.size(), 1u);
    EXPECT_EQ(losers[0], local);
    EXPECT_FALSE(mob->gameObject().ActiveSelf());
    EXPECT_FALSE(Lists(local->Mobs, mob));
    EXPECT_FALSE(Lists(other->Mobs, mob)) << "the partner lets go of it too";
    EXPECT_EQ(local->Heart, CharacterController::kHearts) << "no hearts in Coop";
    EXPECT_EQ(trace.Count("match: common gate reached by local #" + std::to_string(number) + " "), 1);

    // The board has lost: another of its mobs at the gate raises nothing more.
    RunUntil(1.1);
    ASSERT_EQ(local->Mobs.size(), 1u);
    MobController* next = local->Mobs.front().Get();
    // Two calls, one for the private path and one for the shared path, bring this mob to the gate
    // as well.
    ToPathEnd(next);
    ToPathEnd(next);
    EXPECT_EQ(losers.size(), 1u);
}

TEST_F(CoopModeTest, ASharedMobPaysOnlyTheBoardWhoseHeroKilledIt) {
    Waves({{101, 2}});
    BuildMode();
    Start(100);
    RunUntil(1.1);
    const std::vector<MobController*> mobs = BySpawn(*local);
    ASSERT_EQ(mobs.size(), 2u);
    struct Case {
        const char* name;
        MobController* mob;
        bool partnerKills;
    };
    // Both mobs were spawned by the local board, so the first case shows that the credit follows
    // the killer and not the board the mob came from.
    for (const Case& c : {Case{"the partner kills", mobs[0], true}, Case{"the player kills", mobs[1], false}}) {
        ToPathEnd(c.mob);
        ASSERT_TRUE(Lists(other->SharedMobs, c.mob)) << c.name;
        // Read after the walk, so the differences below hold only what the kill itself pays.
        const int32_t localGold = local->Gold;
        const int32_t otherGold = other->Gold;
        const int32_t localKills = local->KillCount;
        // The partner's kills are counted by the mode, the player's by the player's own board.
        const int32_t otherKills = mode->OpponentKillCount;
        const int32_t gold = c.mob->Gold;
        ASSERT_GT(gold, 0);
        KillFor(c.mob, c.partnerKills ? other : local);
        EXPECT_EQ(local->Gold, localGold + (c.partnerKills ? 0 : gold)) << c.name;
        EXPECT_EQ(other->Gold, otherGold + (c.partnerKills ? gold : 0)) << c.name;
        EXPECT_EQ(local->KillCount, localKills + (c.partnerKills ? 0 : 1)) << c.name;
        EXPECT_EQ(mode->OpponentKillCount, otherKills + (c.partnerKills ? 1 : 0)) << c.name;
        EXPECT_FALSE(Lists(local->Mobs, c.mob)) << c.name;
        EXPECT_FALSE(Lists(other->Mobs, c.mob)) << c.name;
    }
}

// One wave sending a mob a board every second, a boss table of one row.
class CoopBossFightTest : public CoopModeFixture {
protected:
    void SetUp() override {
        CoopModeFixture::SetUp();
        Waves({{101, 100}});
        GameConfig& config = *GameConfig::Ins();
        BossConfig row;
        row.id = 4;
        row.name = "Test Drake";
        row.bossTemplate.path = "Battle/Bosses/CinderDrake";
        row.baseHeal = 1000;
        row.multiply = 0.5f;
        row.speed = 1;
        config.bossConfigs = {row};
        BuildMode();
        // Points into the tuning asset's own table, so the table must not be replaced or resized
        // while the mode is in use; that is why it is filled before this line.
        mode->BossConfig = &config.bossConfigs[0];
        Start(period);
    }
    // The boss fight starts 1.5 s after the time-out.
    double FightStart() const { return period + 1.6; }

    // Spawns fall at 0, 1 and 2 s, so the time-out at 2.5 s finds three mobs a board and comes
    // before a fourth.
    const float period = 2.5f;
};

TEST_F(CoopBossFightTest, BothBoardsFightTheKindsOneBossDataWhichKeepsTheLeftoversOfBothASharedMobOnce) {
    RunUntil(2.4);
    ASSERT_EQ(local->Mobs.size(), 3u);
    ASSERT_EQ(other->Mobs.size(), 3u);
    // The local board's first mob is on the shared path, listed by both boards, at the time-out.
    ToPathEnd(BySpawn(*local).front());
    // The partner's own three and the shared one.
    ASSERT_EQ(other->Mobs.size(), 4u);
    RunUntil(FightStart());
    ASSERT_TRUE(mode->KillingBoss);
    ASSERT_TRUE(local->Boss() && other->Boss());
    EXPECT_NE(local->Boss(), other->Boss());
    // Three mobs a board at the time-out, of 100, 110 and 120 health on each; the shared one
    // counts once. The local board's boss takes its own; the partner's, spawned from the same
    // data after it, both boards'.
    const int64_t leftovers = 100 + 110 + 120;
    // The leftovers are 330 a board: 1000 + 330 = 1330 here, and 1000 + 660 = 1660 for the
    // partner. Counting the shared mob on both boards would add its 100 once more.
    EXPECT_EQ(local->Boss()->MaxHeal, 1000 + leftovers);
    EXPECT_EQ(other->Boss()->MaxHeal, 1000 + 2 * leftovers) << "the partner's boss carries both boards' leftovers";
    EXPECT_EQ(mode->bossMap.at(4).additionHeal, 2 * leftovers);
}

TEST_F(CoopBossFightTest, ABossOnTheSharedPathKilledByTheOtherBoardCountsOnceAndTheFightEnds) {
    RunUntil(FightStart());
    BossController* localBoss = local->Boss();
    BossController* otherBoss = other->Boss();
    ASSERT_TRUE(localBoss && otherBoss);
    ToPathEnd(localBoss);
    ASSERT_EQ(localBoss->Follower()->Spline(), shared);
    EXPECT_EQ(mode->bossKilled, 0) << "onto the shared path is not gone";
    EXPECT_TRUE(Lists(other->Mobs, localBoss));

    KillFor(localBoss, other);
    EXPECT_EQ(mode->bossKilled, 1);
    EXPECT_EQ(mode->OpponentKillCount, 1);
    EXPECT_EQ(local->KillCount, 0);
    EXPECT_TRUE(mode->KillingBoss) << "the partner's own boss still walks";
    EXPECT_FALSE(Lists(local->Mobs, localBoss));
    EXPECT_FALSE(Lists(other->Mobs, localBoss));

    // Recorded only from here, so the frames compared below belong to the end of the fight.
    test::TraceRecorder trace;
    KillFor(otherBoss, other);
    EXPECT_EQ(mode->bossKilled, 2);
    EXPECT_FALSE(mode->KillingBoss);
    // The next roulette draws; play resumes a second (60 frames) after it closes.
    RunUntil(platform::Time::TimeD() - start + 10);
    EXPECT_EQ(mode->Periods, 2);
    const int64_t picked = trace.FrameOf("match: roulette picks ");
    // Without the roulette's line there is no frame to count the 60 from, so the test stops here.
    ASSERT_GE(picked, 0);
    EXPECT_EQ(trace.FrameOf("match: period 2 starts"), picked + 60);
    EXPECT_TRUE(losers.empty());
}

TEST_F(CoopBossFightTest, ATimeOutAfterTheMatchEndedSpawnsNoBoss) {
    RunUntil(period + 0.1);
    // The time-out has stopped the spawns, but the boss is not due for over a second: the match
    // ends inside that gap, and the wait must not bring a boss afterwards.
    ASSERT_FALSE(mode->SpawnMobEnabled);
    mode->StopGame();
    RunUntil(FightStart() + 1);
    EXPECT_EQ(mode->BossLevel, 0);
    EXPECT_EQ(local->Boss(), nullptr);
    EXPECT_EQ(other->Boss(), nullptr);
}

TEST_F(CoopModeTest, TheGateEffectsShowAtTheEndAndAResetHidesThemAndStartsTheFiguresOver) {
    Waves({{101, 3}});
    BuildMode();
    Start(100);
    RunUntil(2.5);
    // Three spawns have raised the health, so the 100 expected after the reset is a change and not
    // the value it had all along.
    ASSERT_GT(mode->Heal, 100);
    mode->PlayExplose();
    EXPECT_TRUE(explosion->ActiveSelf());
    EXPECT_TRUE(smoke->ActiveSelf());
    mode->StopGame();
    mode->Reset();
    EXPECT_FALSE(explosion->ActiveSelf());
    EXPECT_FALSE(smoke->ActiveSelf());
    EXPECT_EQ(mode->Heal, 100);
    EXPECT_EQ(mode->AddHeal, 0);
    EXPECT_EQ(mode->CardPoint, 0);
    EXPECT_EQ(mode->CardAddValue, 1);
    EXPECT_EQ(mode->MainCharacterMobData, nullptr);
}

}  // namespace
}  // namespace gatehold
