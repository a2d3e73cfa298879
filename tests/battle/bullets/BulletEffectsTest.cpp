/*
 * Fires single bullets at mobs placed by hand and checks what each bullet effect leaves behind:
 * health, speed, armour, position, timed effects, traps and the board's tallies. A test tunes the
 * hero's effect numbers, builds a board, places a hero and mobs, then calls OnHit or Active
 * directly instead of waiting for a shot to fly. Most bullets carry 0 damage, so a change in
 * health comes from the effect alone. Tests that loop over cases call Restart first and then tune
 * and build again for each case.
 */
#include "battle/bullets/effects/BulletEffects.h"

#include <gtest/gtest.h>

#include "battle/hub/GameBroker.h"
#include "battle/mobs/effects/TimedEffects.h"
#include "battle/traps/Traps.h"
#include "tests/battle/EffectFixture.h"

namespace gatehold::test {
namespace {

class BulletEffectsTest : public EffectFixture {};

TEST_F(BulletEffectsTest, APoisonKeepsTheStrongestDamageAndTheLastHitSetsItsDurationAndCredit) {
    Tune(kEmber, {{"Base Fx", 20}, {"Base Fx R", 3}});
    CharacterController* board = Build(2, false, "Board", 0, {kEmber});
    HeroController* hero = Quiet(*board, kEmber, 0);
    MobController* mob = Mob(*board, 100000, 0.5f);
    // This poison is attached by hand at 30 and given no hero, so the hit that follows has to
    // merge into it. It keeps the stronger 30 over the hit's own figure, tuned from 20, and the
    // hero found on it afterwards can only have come from the hit.
    auto* poison = PoolSystem::RequireObject(
        platform::Resources::LoadPrefab("Battle/Effects/Poison")->GetComponent<Poison>());
    poison->SetTarget(mob);
    poison->Damage = 30;
    ASSERT_EQ(mob->GetEffect<Poison>(), poison);
    BulletOf(*hero, mob, 0)->OnHit(mob);
    EXPECT_EQ(mob->GetEffect<Poison>(), poison);
    EXPECT_EQ(poison->Damage, 30);
    EXPECT_EQ(poison->Hero.Hero(), hero);
    // The hit restarted the duration: 3 s from now, ticking 30 each second meanwhile.
    Seconds(2.9);
    EXPECT_TRUE(poison->gameObject().ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(poison->gameObject().ActiveSelf());
    EXPECT_EQ(mob->GetEffect<Poison>(), nullptr);
    // The two waits add up to 3.1 s, so ticks fell at 1, 2 and 3 s. The tick due at the very end
    // of the duration still counts: 3 × 30 = 90.
    EXPECT_EQ(mob->Heal, 100000 - 3 * 30);
    EXPECT_EQ(board->Tallies[EffectKind::Poison].damage, 90);
}

TEST_F(BulletEffectsTest, ANewPoisonTakesTheHitsNumbersAndFirstTicksAnIntervalLater) {
    Tune(kEmber, {{"Base Fx", 12.5f}, {"Base Fx R", 2.4f}});
    CharacterController* board = Build(1, false, "Board", 0, {kEmber});
    HeroController* hero = Quiet(*board, kEmber, 0);
    MobController* mob = Mob(*board, 1000, 0.5f);
    BulletOf(*hero, mob, 0)->OnHit(mob);
    Poison* poison = mob->GetEffect<Poison>();
    ASSERT_NE(poison, nullptr);
    // 12.5 × the star multiplier, half to even; 2.4 s rounds to 2.
    EXPECT_EQ(poison->Damage, platform::math::RoundToInt(12.5f * hero->AttackMultiply));
    Seconds(0.9);
    EXPECT_EQ(mob->Heal, 1000);
    Seconds(0.2);
    EXPECT_EQ(mob->Heal, 1000 - poison->Damage);
    // This brings the total to 2.1 s, past a duration of 2 s but short of the tuned 2.4 s, so the
    // poison being gone shows that the duration was rounded.
    Seconds(1.0);
    EXPECT_EQ(mob->GetEffect<Poison>(), nullptr);
}

TEST_F(BulletEffectsTest, ASlowHoldsTheMobToItsBaseSpeedTimesOneLessTheClampedEffect) {
    struct Case {
        float e;
        float speed;  // of a base speed of 10
    };
    // The effect is held between 0 and 0.8. 1.5 becomes 0.8 and leaves 10 × (1 − 0.8) = 2, the
    // same as 0.8 itself; −0.2 becomes 0 and leaves the full 10, so a negative value can't speed a
    // mob up.
    for (const Case& c : {Case{1.5f, 2.0f}, Case{-0.2f, 10.0f}, Case{0.3f, 7.0f}, Case{0.8f, 2.0f}}) {
        Restart();
        Tune(kFrost, {{"Base Fx", c.e}, {"Base Fx R", 2}});
        CharacterController* board = Build(1, false, "Board", 0, {kFrost});
        HeroController* hero = Quiet(*board, kFrost, 0);
        MobController* mob = Mob(*board, 1000, 0.5f);
        mob->BaseSpeed = 10;
        mob->UpdateSpeed();
        BulletOf(*hero, mob, 0)->OnHit(mob);
        EXPECT_NEAR(mob->Speed(), c.speed, 1e-4) << c.e;
        // A Frost is attached even when the clamped effect is 0 and slows nothing.
        ASSERT_NE(mob->GetEffect<Frost>(), nullptr) << c.e;
        Seconds(2.1);
        EXPECT_EQ(mob->GetEffect<Frost>(), nullptr) << c.e;
        EXPECT_FLOAT_EQ(mob->Speed(), 10) << c.e;
    }
}

TEST_F(BulletEffectsTest, AMobWithADebuffShieldIsNotSlowed) {
    Tune(kFrost, {{"Base Fx", 0.5f}});
    CharacterController* board = Build(1, false, "Board", 0, {kFrost});
    HeroController* hero = Quiet(*board, kFrost, 0);
    MobController* mob = Mob(*board, 1000, 0.5f);
    mob->BaseSpeed = 10;
    mob->UpdateSpeed();
    mob->DebuffShield = true;
    BulletOf(*hero, mob, 0)->OnHit(mob);
    EXPECT_FLOAT_EQ(mob->Speed(), 10);
    // The shield turns the effect away altogether. A slow clamped to 0 would also leave the speed
    // at 10, but its Frost would still be found on the mob.
    EXPECT_EQ(mob->GetEffect<Frost>(), nullptr);
}

TEST_F(BulletEffectsTest, ASplashHurtsTheMobsAroundTheTargetButNeverTheTarget) {
    Tune(kCrossbow, {{"Base Fx", 7}});
    CharacterController* board = Build(1, false, "Board", 0, {kCrossbow});
    HeroController* hero = Quiet(*board, kCrossbow, 0);
    // The path is 100 long: 0.005 is half a unit away, 0.1 ten units.
    MobController* target = Mob(*board, 1000, 0.5f);
    MobController* near = Mob(*board, 1000, 0.505f);
    MobController* far = Mob(*board, 1000, 0.6f);
    BulletOf(*hero, target, 0)->OnHit(target);
    const int32_t splash = platform::math::RoundToInt(7.0f * hero->AttackMultiply);
    EXPECT_EQ(target->Heal, 1000);
    EXPECT_EQ(near->Heal, 1000 - splash);
    EXPECT_EQ(far->Heal, 1000);
    // One mob was in reach, so the tally equals a single splash; the target adds nothing to it.
    EXPECT_EQ(board->Tallies[EffectKind::BulletSplash].damage, splash);
}

TEST_F(BulletEffectsTest, AChainJumpsToTheBoardsNextMobsUpToItsEffectAndItsPercentages) {
    struct Case {
        float e;
        int others;  // mobs besides the target on the board
        int hit;
    };
    // The effect is cut down to a whole number of jumps, so 2.9 gives 2 and 0.5 gives none. The
    // three percentages cap the 5 at 3 although four mobs are there, and with no other mob on the
    // board nothing is hit.
    for (const Case& c : {Case{2.9f, 4, 2}, Case{5, 4, 3}, Case{1, 0, 0}, Case{0.5f, 4, 0}}) {
        Restart();
        Tune(kStorm, {{"Base Fx", c.e}});
        CharacterController* board = Build(1, false, "Board", 0, {kStorm});
        HeroController* hero = Quiet(*board, kStorm, 0);
        MobController* target = Mob(*board, 1000, 0.9f);
        std::vector<MobController*> others;
        // The others stand at 0.8, 0.7, 0.6 and 0.5 of the path, each behind the one before, so
        // their index here is also the order in which the chain should reach them.
        for (int i = 0; i < c.others; ++i) others.push_back(Mob(*board, 1000, 0.8f - 0.1f * static_cast<float>(i)));
        Bullet* bullet = BulletOf(*hero, target, 40);
        auto* chain = dynamic_cast<BulletDamageChain*>(bullet->Effect());
        ASSERT_NE(chain, nullptr);
        chain->damageChainPercents = {0.5f, 0.25f, 0.125f};
        platform::Engine::StepFrames(13);  // past the board's 0.2 s sort
        // The chain strikes when the bullet is activated. OnHit is not called in this test, which
        // is why the target keeps its 1000 although the bullet carries 40.
        bullet->Active();
        int hit = 0;
        for (MobController* m : others)
            if (m->Heal < 1000) ++hit;
        EXPECT_EQ(hit, c.hit) << c.e;
        EXPECT_EQ(target->Heal, 1000) << c.e;
        if (c.hit >= 2) {
            // 50 % and 25 % of 40, in targeting order, before the bullet's own hit.
            EXPECT_EQ(others[0]->Heal, 980) << c.e;
            EXPECT_EQ(others[1]->Heal, 990) << c.e;
        }
        // There is one beam for each mob struck. Deactive has to empty the list, or a pooled
        // bullet would come back with the links of its last shot.
        EXPECT_EQ(chain->beamLinks.size(), static_cast<size_t>(c.hit)) << c.e;
        bullet->Deactive();
        EXPECT_TRUE(chain->beamLinks.empty());
    }
}

TEST_F(BulletEffectsTest, AnArmourCrackLowersTheArmourOnceHoweverManyShotsHit) {
    Tune(kShardSeer, {{"Base Fx", 10}});
    CharacterController* board = Build(1, false, "Board", 0, {kShardSeer});
    HeroController* hero = Quiet(*board, kShardSeer, 0);
    MobController* mob = Mob(*board, 100000, 0.5f);
    for (int i = 0; i < 3; ++i) BulletOf(*hero, mob, 0)->OnHit(mob);
    // Stacking would have given −30 after three hits; while a crack is on the mob, further hits
    // take no more armour.
    EXPECT_EQ(mob->Armor, -10);
    ASSERT_NE(mob->GetEffect<ArmorCrack>(), nullptr);
    // The cracked armour lets more through: 100 against armour −10 takes 109.
    mob->SetDamageImpact(nullptr, 100, false, false);
    EXPECT_EQ(mob->Heal, 100000 - 109);
}

TEST_F(BulletEffectsTest, InstantDeathKillsByItsChanceButNeverABoss) {
    struct Case {
        float e;
        bool boss;
        bool dies;
    };
    // Chances of 1 and 0 take the luck out of the roll, so the outcome depends on the boss flag
    // alone.
    for (const Case& c : {Case{1, false, true}, Case{1, true, false}, Case{0, false, false}}) {
        Restart();
        Tune(kMoon, {{"Base Fx", c.e}});
        CharacterController* board = Build(1, false, "Board", 0, {kMoon});
        HeroController* hero = Quiet(*board, kMoon, 0);
        MobController* mob = Mob(*board, 500, 0.5f);
        mob->Data = std::make_unique<TestMobData>(c.boss);
        int64_t shown = 0;
        // The handler holds a reference to a local of this pass through the loop, so it must be
        // cleared before the pass ends; a later damage event would otherwise write to a dead
        // variable.
        GameBroker::onMobDamaged = [&](const platform::Vector3&, int32_t d, bool) { shown = d; };
        BulletOf(*hero, mob, 0)->OnHit(mob);
        GameBroker::onMobDamaged = nullptr;
        EXPECT_EQ(mob->IsDead, c.dies) << c.e << c.boss;
        // The death shows what it took: the mob's remaining 500.
        if (c.dies) {
            EXPECT_EQ(shown, 500);
            EXPECT_EQ(board->Tallies[EffectKind::BulletDeath].damage, 500);
        }
    }
}

TEST_F(BulletEffectsTest, AnInfectedMobLeavesAPoolOfItsInfectionWhereItDiesThatHurtsEachMobOnce) {
    Tune(kDawn, {{"Base Fx", 15}, {"Base Fx R", 3}});
    CharacterController* board = Build(1, false, "Board", 0, {kDawn});
    HeroController* hero = Quiet(*board, kDawn, 0);
    MobController* mob = Mob(*board, 100000, 0.5f);
    BulletOf(*hero, mob, 0)->OnHit(mob);
    Infect* infect = mob->GetEffect<Infect>();
    ASSERT_NE(infect, nullptr);
    const int32_t damage = platform::math::RoundToInt(15.0f * hero->AttackMultiply);
    EXPECT_EQ(infect->Damage, damage);
    // Read before the killing blow, since the pool is compared with the place of death and the mob
    // itself can't be relied on to stay there.
    const platform::Vector3 where = mob->transform().Position();
    mob->SetDamageImpact(nullptr, 1000000, false, true);
    // No frame runs between the blow and this check: the trap is laid within the damage call
    // itself.
    ASSERT_EQ(board->Traps.size(), 1u);
    auto* pool = dynamic_cast<InfectTrap*>(board->Traps.front().Get());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Damage, damage);
    EXPECT_EQ(pool->transform().Position(), where);
    EXPECT_EQ(pool->HeroCreator.Hero(), hero);
    MobController* walker = Mob(*board, 1000, 0.5f);
    Seconds(1);
    EXPECT_EQ(walker->Heal, 1000 - damage);
    Seconds(2.1);
    EXPECT_TRUE(board->Traps.empty());
    // By now 3.1 s have passed, beyond the tuned 3 s, and the walker has still lost just one dose:
    // the pool hurts a mob once and does not tick like a poison.
    EXPECT_EQ(walker->Heal, 1000 - damage);
}

TEST_F(BulletEffectsTest, ANuclearBlastTakesAShareOfEachMobsHealthBossesLessAndAForcedOneFallsBackToItsChance) {
    // With a chance of 0, a blast can come only from the NuclearApply flag set below.
    Tune(kVoid, {{"Base Fx", 0}});
    CharacterController* board = Build(1, false, "Board", 0, {kVoid});
    HeroController* hero = Quiet(*board, kVoid, 0);
    MobController* target = Mob(*board, 1000, 0.5f);
    MobController* boss = Mob(*board, 1000, 0.505f);
    boss->Data = std::make_unique<TestMobData>(true);
    Bullet* bullet = BulletOf(*hero, target, 0);
    auto* nuclear = dynamic_cast<BulletNuclear*>(bullet->Effect());
    ASSERT_NE(nuclear, nullptr);
    nuclear->NuclearApply = true;
    bullet->OnHit(target);
    // The ordinary mob loses 70 % of its 1000 and the boss half a unit away loses 20 %. The blast
    // includes its target, unlike a splash, and uses up the flag.
    EXPECT_EQ(target->Heal, 300);
    EXPECT_EQ(boss->Heal, 800);
    EXPECT_FALSE(nuclear->NuclearApply);
    // With a chance of 0 the next hit does not blast.
    BulletOf(*hero, target, 0)->OnHit(target);
    EXPECT_EQ(target->Heal, 300);
    // An arming belongs to one shot: the pool hands the bullet out, or takes it back, without it.
    nuclear->NuclearApply = true;
    bullet->Active();
    EXPECT_FALSE(nuclear->NuclearApply);
    nuclear->NuclearApply = true;
    bullet->Deactive();
    EXPECT_FALSE(nuclear->NuclearApply);
}

TEST_F(BulletEffectsTest, ATeleportSendsAMobBackToItsPathsStartOnce) {
    Tune(kGale, {{"Base Fx", 1}});
    CharacterController* board = Build(1, false, "Board", 0, {kGale});
    HeroController* hero = Quiet(*board, kGale, 0);
    MobController* mob = Mob(*board, 1000, 0.5f);
    BulletOf(*hero, mob, 0)->OnHit(mob);
    EXPECT_TRUE(mob->Teleported);
    EXPECT_FLOAT_EQ(mob->MovePosition(), 0);
    // Put back halfway by hand. The chance is still 1, so it is the Teleported mark that makes the
    // second hit leave the mob here, and the tally stays at one firing.
    mob->Follower()->SetPosition(0.5f);
    BulletOf(*hero, mob, 0)->OnHit(mob);
    EXPECT_FLOAT_EQ(mob->MovePosition(), 0.5f);
    EXPECT_EQ(board->Tallies[EffectKind::BulletTeleport].firings, 1);
}

// A poison set by one hero keeps that hero's board as its credit when the hero is merged away,
// its model is handed out again and the same pooled bullet is fired by a hero of the other board.
TEST_F(BulletEffectsTest, LaterDamageIsCreditedToTheBoardThatCausedItNotToWhoeverReusesTheHeroOrBullet) {
    Tune(kEmber, {{"Base Fx", 40}, {"Base Fx R", 10}});
    // One clone at a time, so that what is put back is what the pool hands out next.
    PoolSystem::sizePreload = 1;
    CharacterController* board = Build(2, false, "A", 0, {kEmber});
    CharacterController* other = Build(2, false, "B", 30, {kEmber});
    HeroController* hero = Quiet(*board, kEmber, 0);
    // With 100 health the mob outlives two ticks and dies on the third, at 3 s, well within the 10
    // s duration and after both the hero and the bullet have changed boards.
    MobController* mob = Mob(*board, 100, 0.5f);
    mob->Gold = 7;
    Bullet* bullet = BulletOf(*hero, mob, 0);
    bullet->OnHit(mob);
    bullet->gameObject().SetActive(false);
    board->RemoveHero(hero);
    // The pool hands the hero's model and the bullet out again, on the other board.
    HeroController* again = Quiet(*other, kEmber, 0);
    // This check and the one on the bullet guard the test itself: if the pool handed out other
    // objects, nothing would be reused and the credit checks below would prove nothing.
    EXPECT_EQ(again, hero);
    MobController* elsewhere = Mob(*other, 100000, 0.5f);
    Bullet* reused = BulletOf(*again, elsewhere, 0);
    EXPECT_EQ(reused, bullet);
    // Both purses are emptied so that the mob's 7 gold is the only amount that can show up in
    // either.
    board->Gold = 0;
    other->Gold = 0;
    Seconds(3.1);
    ASSERT_TRUE(mob->IsDead);
    // The hero that set the poison no longer resolves, even though the same object is in play on
    // the other board. The gold and all three ticks still go to the first board, so the credit
    // can't hang on the hero alone.
    EXPECT_EQ(mob->LastHitHero.Get(), nullptr);
    EXPECT_EQ(board->Gold, 7);
    EXPECT_EQ(other->Gold, 0);
    EXPECT_EQ(board->Tallies[EffectKind::Poison].firings, 3) << board->Tallies[EffectKind::Poison].damage;
    EXPECT_EQ(other->Tallies[EffectKind::Poison].firings, 0);
}

}  // namespace
}  // namespace gatehold::test
