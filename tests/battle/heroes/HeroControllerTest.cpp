/*
 * Checks how a hero on the battle board turns attack speed into an interval, works out a shot's
 * damage, finds a target, attacks it and turns towards it. A test builds a board, places one hero
 * and, where fighting or facing matters, a mob; it then calls the controller directly or steps the
 * engine frame by frame. Attacks are seen from outside, as a change of AttackTime or as health the
 * mob has lost. The last test works out the expected turn on a second object before each engine
 * step and compares the two rotations afterwards.
 */
#include "battle/heroes/HeroController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "battle/bullets/Bullet.h"
#include "battle/heroes/CrossbowHero.h"
#include "battle/heroes/HeroSkins.h"
#include "framework/util/PoolSystem.h"
#include "platform/Geometry.h"
#include "tests/battle/board/BoardFixture.h"

namespace gatehold::test {
namespace {

class HeroControllerTest : public BoardFixture {};

// The interval is one over the speed, and the clip speed is the speed times the clip's length, but
// not below 1. Speed 2 gives 0.5 s and 2 * 1.333 = 2.666; speed 0.5 gives 2 s and 0.6665, which is
// raised to 1.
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
        // The same hero takes the speeds one after another, so each call must replace what the one
        // before it set. NaN has to end at the lowest speed, as zero and negative speeds do.
        hero->UpdateAttackSpeed(c.speed);
        EXPECT_FLOAT_EQ(hero->attackInterval, c.interval) << c.speed;
        EXPECT_FLOAT_EQ(hero->Skins()->animSpeeds[HeroSkins::kAttack], c.clipSpeed) << c.speed;
    }
    // A multiplier below 1 does not slow the hero: asked for 0.5, the buff reads 1.
    hero->SetAttackSpeedMultiplyBuff(0.5f);
    EXPECT_FLOAT_EQ(hero->Data.ASPDMultiplyBuff, 1.0f);
}

// With an attack of 64, a multiplier of 2 gives 128, and 192 when critical. 0.1953125 and
// 0.2109375 are exact in binary, so the products are true ties: 12.5 goes down to 12 and 13.5 up
// to 14, both even. A product too large for int32_t stops at INT32_MAX, and a negative one gives
// 0.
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
    // Speed 2 means an attack every 0.5 s, so at 60 frames a second the 150 frames below hold
    // about five starts, of which four are required.
    hero->UpdateAttackSpeed(2.0f);
    platform::Engine::StepFrames(30);
    EXPECT_EQ(hero->Target.Get(), nullptr);
    MobController* mob = Mob(*board, 1000000, 0.05f);
    std::vector<float> starts;
    // Read before the loop, so that only attacks begun after the mob appeared are counted as
    // starts.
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
    // Starts can fall only on a frame, so a gap may differ from the interval by one frame's
    // length; the small extra term allows for float rounding.
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.5f, 1.0f / 60 + 1e-4) << i;
    EXPECT_LT(mob->Heal, mob->MaxHeal);
}

TEST_F(HeroControllerTest, AHeroThatTargetsNothingNeverAttacksNorTurns) {
    CharacterController* board = Build(1, false, "Board", 0, {kAshAlchemist});
    HeroController* hero = Place(*board, kAshAlchemist, 0);
    // Taken before the mob exists and compared exactly at the end, so even a slight turn towards
    // it would fail.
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
    // With no chance of a random critical, the only criticals left are those that come from
    // counting shots.
    hero->UpdateCritChance(0);
    std::vector<int> critical;
    for (int shot = 1; shot <= 18; ++shot)
        if (hero->IsCritical()) critical.push_back(shot);
    EXPECT_EQ(critical, (std::vector<int>{6, 12, 18}));
    // IsCritical counts a shot each time it is called, so these calls matter though their results
    // are dropped. If enabling did not clear the four counted here, the next critical would come
    // at shot 2 instead of 6.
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
    // Read while the hero is already held, so this value must stand through the 200 frames held
    // and the 200 silenced.
    const float held = hero->AttackTime;
    platform::Engine::StepFrames(200);
    EXPECT_EQ(hero->AttackTime, held);
    hero->OnTouchEnded({});
    // Silenced before another frame runs, so the released hero has no frame in which to begin an
    // attack.
    hero->SetSilenced(true);
    platform::Engine::StepFrames(200);
    EXPECT_EQ(hero->AttackTime, held);
    EXPECT_EQ(mob->Heal, mob->MaxHeal);
    // Setup lifts the silence, and the damage that follows shows that the mob could be hit all
    // along.
    hero->Setup();
    EXPECT_FALSE(hero->Silenced());
    platform::Engine::StepFrames(200);
    EXPECT_LT(mob->Heal, mob->MaxHeal);
}

// A hero turns halfway towards its target every frame. It keeps what it read of its own transform
// while nothing above it moved; whatever moves it, its parents or the target must show in the very
// next frame's turn, to the bit, as a twin object beside it turned by plain transform calls shows.
TEST_F(HeroControllerTest, TurningFollowsEveryMoveOfTheHeroItsParentsAndItsTargetToTheBit) {
    using platform::Quaternion;
    using platform::Transform;
    using platform::Vector3;
    struct Case {
        const char* name;
        // Run before frame f, on the hero's transform and the parent it was given.
        std::function<void(int f, Transform& hero, Transform& pivot, Transform& other, Transform& mob)> move;
    };
    const Case cases[] = {
        {"the target stands still", [](int, Transform&, Transform&, Transform&, Transform&) {}},
        {"the target walks", [](int f, Transform&, Transform&, Transform&, Transform& mob) {
             mob.SetPosition({0.5f, 0, 10.0f + 0.37f * static_cast<float>(f)});
         }},
        {"the target steps back and forth",
         [](int f, Transform&, Transform&, Transform&, Transform& mob) { mob.SetPosition({f % 2 ? 3.0f : -3.0f, 0, 12}); }},
        {"the parent turns now and then", [](int f, Transform&, Transform& pivot, Transform&, Transform&) {
             if (f % 7 == 3) pivot.SetLocalRotation(Quaternion::Euler(0, 11.0f * static_cast<float>(f), 0));
         }},
        {"the parent's parent moves", [](int f, Transform&, Transform& pivot, Transform&, Transform&) {
             // Moves the pivot's parent and leaves the pivot's own local values alone, so a check
             // of the nearest parent only would miss it.
             if (f % 5 == 2) pivot.Parent()->SetLocalPosition({0.25f * static_cast<float>(f), 0, -1});
         }},
        {"the hero is dragged", [](int f, Transform& hero, Transform&, Transform&, Transform&) {
             if (f % 4 == 1) hero.SetPosition({-0.5f * static_cast<float>(f), 0, 0});
         }},
        {"the hero is turned by something else", [](int f, Transform& hero, Transform&, Transform&, Transform&) {
             if (f == 20) hero.SetLocalRotation(Quaternion::Euler(0, 180, 0));
         }},
        {"the hero changes parents", [](int f, Transform& hero, Transform& pivot, Transform& other, Transform&) {
             // The other parent is turned by -45 degrees and has no parent above it, so the same
             // local rotation means another facing there; at frame 30 the hero returns to the
             // pivot.
             if (f == 15) hero.gameObject().SetParent(&other.gameObject(), false);
             if (f == 30) hero.gameObject().SetParent(&pivot.gameObject(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        CharacterController* board = Build(1, false);
        HeroController* hero = Place(*board, kEmber, 0);
        MobController* mob = Mob(*board, 1000000, 0.05f);
        // With its follower off, the mob stays where the test puts it, and only the case's own
        // move shifts it.
        mob->Follower()->SetEnabled(false);
        mob->transform().SetPosition({2, 0, 9});
        // The hero under a parent of its own, under one more, with a turned and moved twin beside.
        platform::GameObject* top = platform::GameObject::Create("Top");
        top->transform.SetLocalRotation(Quaternion::Euler(0, 30, 0));
        platform::GameObject* pivot = platform::GameObject::Create("Pivot", top);
        pivot->transform.SetLocalPosition({1, 0, 0});
        platform::GameObject* other = platform::GameObject::Create("Other");
        other->transform.SetLocalRotation(Quaternion::Euler(0, -45, 0));
        hero->gameObject().SetParent(pivot, true);
        for (int f = 0; f < 120 && !hero->Target.Get(); ++f) platform::Engine::StepFrames(1);
        ASSERT_EQ(hero->Target.Get(), mob);
        Transform& t = hero->transform();
        platform::GameObject* twin = platform::GameObject::Create("Twin", pivot);
        // The order matters: the case moves things, the twin copies the hero and takes its turn,
        // and only then does the engine turn the hero. Copying after the step would start the twin
        // from a rotation already turned.
        for (int f = 0; f < 60; ++f) {
            c.move(f, t, pivot->transform, other->transform, mob->transform());
            // The twin stands where the hero stands, turned as it is, under the same parent.
            if (twin->Parent() != hero->gameObject().Parent()) twin->SetParent(hero->gameObject().Parent(), false);
            // Local values are copied rather than world ones, so both objects reach their world
            // pose through the same parents and the same rounding.
            twin->transform.SetLocalPosition(t.LocalPosition());
            twin->transform.SetLocalRotation(t.LocalRotation());
            Transform& w = twin->transform;
            const Vector3 to = mob->GetCenter().transform.Position() - w.Position();
            w.SetRotation(platform::math::Nlerp(w.Rotation(), platform::math::LookRotation(to), 0.5f));
            platform::Engine::StepFrames(1);
            ASSERT_EQ(hero->Target.Get(), mob) << f;
            const Quaternion got = t.LocalRotation(), want = w.LocalRotation();
            // Comparing bytes is stricter than comparing values: it tells 0 from -0, and a
            // quaternion from its negative, though both stand for the same rotation.
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << "frame " << f << ": " << got.x << " " << got.y << " " << got.z << " " << got.w << " against " << want.x << " "
                << want.y << " " << want.z << " " << want.w;
        }
        // Still: the hero ends up facing the target.
        if (std::string(c.name) == "the target stands still") {
            const Vector3 to = mob->GetCenter().transform.Position() - t.Position();
            // Each frame halves the angle that is left, so 90 degrees falls below 0.1 after ten
            // frames (90 / 1024 is about 0.088), and sixty leave ample room.
            EXPECT_LT(platform::math::Angle(t.Rotation(), platform::math::LookRotation(to)), 0.1f);
        }
    }
}

}  // namespace
}  // namespace gatehold::test
