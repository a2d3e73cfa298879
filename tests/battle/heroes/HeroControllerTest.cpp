#include "battle/heroes/HeroController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/bullets/Bullet.h"
#include "battle/heroes/CrossbowHero.h"
#include "battle/heroes/HeroSkins.h"
#include "framework/util/PoolSystem.h"
#include "tests/battle/board/BoardFixture.h"

namespace gatehold::test {
namespace {

class HeroControllerTest : public BoardFixture {};

TEST_F(HeroControllerTest, AttackSpeedSetsTheIntervalAndTheAttackClipsSpeedWithinAFloor) {
    CharacterController* board = Build(1, false);
    HeroController* hero = Place(*board, kEmber, 0);
    ASSERT_FLOAT_EQ(hero->attackAnimDuration, 1.333f);
    struct Case {
        float speed, clipSpeed, interval;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{0.5f, 1.0f, 2.0f}, Case{2.0f, 2.666f, 0.5f},
                          // Content that gives no speed, or a speed past reason, is held to the range.
                          Case{0.0f, 1.0f, 1.0f / HeroController::kMinAttackSpeed}, Case{-3.0f, 1.0f, 1.0f / HeroController::kMinAttackSpeed},
                          Case{nan, 1.0f, 1.0f / HeroController::kMinAttackSpeed},
                          Case{1e9f, HeroController::kMaxAttackSpeed * 1.333f, 1.0f / HeroController::kMaxAttackSpeed}}) {
        hero->UpdateAttackSpeed(c.speed);
        EXPECT_FLOAT_EQ(hero->attackInterval, c.interval) << c.speed;
        EXPECT_FLOAT_EQ(hero->Skins()->animSpeeds[HeroSkins::kAttack], c.clipSpeed) << c.speed;
    }
    hero->SetAttackSpeedMultiplyBuff(0.5f);
    EXPECT_FLOAT_EQ(hero->Data.ASPDMultiplyBuff, 1.0f);
}

TEST_F(HeroControllerTest, ShotDamageIsStarTimesCriticalTimesAttackRoundedHalfToEven) {
    CharacterController* board = Build(1, false);
    HeroController* hero = Place(*board, kEmber, 0);
    ASSERT_FLOAT_EQ(hero->Data.AttackDamage(), 64.0f);
    hero->criticalMultiply = 1.5f;  // "Crit Dmg" 50
    struct Case {
        float multiply;
        bool critical;
        int32_t damage;
    };
    for (const Case& c : {Case{2.0f, false, 128}, Case{2.0f, true, 192}, Case{0.1953125f, false, 12} /* 12.5 */,
                          Case{0.2109375f, false, 14} /* 13.5 */, Case{1e30f, false, INT32_MAX}, Case{-1.0f, false, 0}}) {
        hero->AttackMultiply = c.multiply;
        EXPECT_EQ(hero->ShotDamage(c.critical), c.damage) << c.multiply << (c.critical ? " critical" : "");
    }
}

TEST_F(HeroControllerTest, AttacksStartOnTheFirstFrameWithAMobAndThenEveryInterval) {
    CharacterController* board = Build(1, false);
    HeroController* hero = Place(*board, kEmber, 0);
    hero->UpdateAttackSpeed(2.0f);
    platform::Engine::StepFrames(30);
    EXPECT_EQ(hero->Target.Get(), nullptr);
    MobController* mob = Mob(*board, 1000000, 0.05f);
    std::vector<float> starts;
    float last = hero->AttackTime;
    for (int f = 0; f < 150; ++f) {
        platform::Engine::StepFrames(1);
        if (hero->AttackTime != last) {
            starts.push_back(hero->AttackTime);
            last = hero->AttackTime;
        }
    }
    ASSERT_GE(starts.size(), 4u);
    EXPECT_EQ(hero->Target.Get(), mob);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.5f, 1.0f / 60 + 1e-4) << i;
    EXPECT_LT(mob->Heal, mob->MaxHeal);
}

TEST_F(HeroControllerTest, AHeroThatTargetsNothingNeverAttacksNorTurns) {
    CharacterController* board = Build(1, false, "Board", 0, {kAshAlchemist});
    HeroController* hero = Place(*board, kAshAlchemist, 0);
    const platform::Quaternion facing = hero->transform().Rotation();
    MobController* mob = Mob(*board, 1000, 0.5f);
    platform::Engine::StepFrames(300);
    EXPECT_EQ(mob->Heal, 1000);
    EXPECT_EQ(hero->Target.Get(), nullptr);
    EXPECT_EQ(hero->transform().Rotation(), facing);
}

TEST_F(HeroControllerTest, ACrossbowMakesEverySixthShotCriticalAndStartsOverWhenEnabled) {
    CharacterController* board = Build(1, false);
    auto* hero = dynamic_cast<CrossbowHero*>(Place(*board, kCrossbow, 0));
    ASSERT_NE(hero, nullptr);
    hero->UpdateCritChance(0);
    std::vector<int> critical;
    for (int shot = 1; shot <= 18; ++shot)
        if (hero->IsCritical()) critical.push_back(shot);
    EXPECT_EQ(critical, (std::vector<int>{6, 12, 18}));
    for (int shot = 1; shot <= 4; ++shot) hero->IsCritical();
    hero->SetEnabled(false);
    hero->SetEnabled(true);
    critical.clear();
    for (int shot = 1; shot <= 6; ++shot)
        if (hero->IsCritical()) critical.push_back(shot);
    EXPECT_EQ(critical, (std::vector<int>{6}));
}

TEST_F(HeroControllerTest, APickedUpHeroStartsNoAttackAndASilencedOneNeither) {
    CharacterController* board = Build(1, true);
    HeroController* hero = Place(*board, kEmber, 0);
    MobController* mob = Mob(*board, 1000000, 0.05f);
    hero->OnTouchBegin({});
    platform::Engine::StepFrames(5);
    const float held = hero->AttackTime;
    platform::Engine::StepFrames(200);
    EXPECT_EQ(hero->AttackTime, held);
    hero->OnTouchEnded({});
    hero->SetSilenced(true);
    platform::Engine::StepFrames(200);
    EXPECT_EQ(hero->AttackTime, held);
    EXPECT_EQ(mob->Heal, mob->MaxHeal);
    hero->Setup();
    EXPECT_FALSE(hero->Silenced());
    platform::Engine::StepFrames(200);
    EXPECT_LT(mob->Heal, mob->MaxHeal);
}

}  // namespace
}  // namespace gatehold::test
