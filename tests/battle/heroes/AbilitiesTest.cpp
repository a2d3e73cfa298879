#include "battle/heroes/abilities/Abilities.h"

#include <gtest/gtest.h>

#include "battle/bullets/effects/BulletEffects.h"
#include "battle/traps/Traps.h"
#include "tests/battle/EffectFixture.h"

namespace gatehold::test {
namespace {

class AbilitiesTest : public EffectFixture {
protected:
    // A board of `slots` in a row, each slot the neighbour of the next.
    CharacterController* Row(int slots, const std::vector<int32_t>& types) {
        CharacterController* board = Build(slots, false, "Board", 0, types);
        for (int i = 0; i < slots; ++i) {
            ActorSlot* slot = SlotOf(*board, i);
            if (i > 0) slot->neightbours.emplace_back(SlotOf(*board, i - 1));
            if (i + 1 < slots) slot->neightbours.emplace_back(SlotOf(*board, i + 1));
        }
        return board;
    }
};

TEST_F(AbilitiesTest, SlotBuffsAddUpPerSlotAndLeavingTakesAwayExactlyWhatWasGivenWhateverHappenedMeanwhile) {
    Tune(kGale, {{"Base Fx", 0.1f}});
    Tune(kRune, {{"Base Fx", 0.05f}});
    CharacterController* board = Row(3, {kGale, kRune});
    HeroController* gale = Quiet(*board, kGale, 0);
    HeroController* rune = Quiet(*board, kRune, 1);
    HeroController* other = Quiet(*board, kGale, 2);
    auto aspd = [&](int i) { return SlotOf(*board, i)->ASPDMultiplyBuff(); };
    auto crit = [&](int i) { return SlotOf(*board, i)->CritChanceBuff(); };
    // Slot 1 sits beside both speed heroes.
    EXPECT_FLOAT_EQ(aspd(1), 0.2f);
    EXPECT_FLOAT_EQ(aspd(0), 0.1f);
    EXPECT_FLOAT_EQ(crit(0), 0.05f);
    EXPECT_FLOAT_EQ(rune->criticalChancePercent, rune->Data.CriticalChance() + 0.05f);
    // A star-up raises the share by the new multiplier; leaving takes exactly that away.
    gale->SetStar(2);
    EXPECT_FLOAT_EQ(aspd(1), 0.1f * gale->AttackMultiply + 0.1f);
    board->RemoveHero(gale);
    EXPECT_FLOAT_EQ(aspd(1), 0.1f);
    EXPECT_FLOAT_EQ(aspd(0), 0.0f);
    // Taken out twice (put away, then its slot emptied again), nothing is taken twice.
    other->RemoveSlot();
    other->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(aspd(1), 0.0f);
    EXPECT_FLOAT_EQ(crit(0), 0.05f);
    board->RemoveHero(rune);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(aspd(i), 0.0f) << i;
        EXPECT_FLOAT_EQ(crit(i), 0.0f) << i;
    }
}

TEST_F(AbilitiesTest, AGoldMinerPaysEffectTimesTheStarMultiplierEveryEffectRSecondsButNotWhileSilenced) {
    Tune(kAshAlchemist, {{"Base Fx", 3}, {"Base Fx R", 2}});
    CharacterController* board = Build(1, false, "Board", 0, {kAshAlchemist});
    HeroController* hero = Place(*board, kAshAlchemist, 0);
    hero->SetStar(2);
    const int32_t gold = platform::math::RoundToInt(3.0f * hero->AttackMultiply);
    board->Gold = 0;
    Seconds(2.05);
    EXPECT_EQ(board->Gold, gold);
    hero->SetSilenced(true);
    Seconds(2);
    EXPECT_EQ(board->Gold, gold);
    hero->SetSilenced(false);
    board->Gold = GameConfig::Ins()->maxGold - 1;
    Seconds(2);
    EXPECT_EQ(board->Gold, GameConfig::Ins()->maxGold);
}

TEST_F(AbilitiesTest, AThornThrowerLaysATrapOfItsAttackOnThePathEveryAttackIntervalLivingEffectSeconds) {
    Tune(kBramble, {{"Base ASPD", 0.5f}, {"Base Attk", 12}, {"Base Fx", 3}});
    CharacterController* board = Build(1, false, "Board", 0, {kBramble});
    HeroController* hero = Place(*board, kBramble, 0);
    Seconds(2.05 + 1);  // the first throw at 2 s, landing a second later
    ASSERT_EQ(board->Traps.size(), 1u);
    BaseTrap* trap = board->Traps.front().Get();
    EXPECT_EQ(trap->Damage, platform::math::RoundToInt(12.0f * hero->AttackMultiply));
    // On the path between 15 % and 95 % of its length (the path runs along z from 5 to 105).
    const float z = trap->transform().Position().z;
    EXPECT_GE(z, 5 + 15 - 0.01f);
    EXPECT_LE(z, 5 + 95 + 0.01f);
    Seconds(3);
    EXPECT_FALSE(trap->gameObject().ActiveSelf());
    hero->SetSilenced(true);
    const int64_t thrown = board->Tallies[EffectKind::ThornThrowTrap].firings;
    Seconds(4);
    EXPECT_EQ(board->Tallies[EffectKind::ThornThrowTrap].firings, thrown);
}

TEST_F(AbilitiesTest, ATransformSpeedAddsItsSpeedForAWhileEverySevenSecondsAndTakesOffExactlyThat) {
    Tune(kStorm, {{"Base Fx", 2}, {"Base ASPD", 1}});
    CharacterController* board = Build(1, false, "Board", 0, {kStorm});
    HeroController* hero = Quiet(*board, kStorm, 0);
    hero->SetSilenced(true);  // it runs while silenced too
    Seconds(7.05);
    EXPECT_FLOAT_EQ(hero->Data.ASPDBuff, 1);
    EXPECT_FLOAT_EQ(hero->CurrentAttackSpeed(), 2 * hero->Data.ASPDMultiplyBuff);
    Seconds(2);
    EXPECT_FLOAT_EQ(hero->Data.ASPDBuff, 0);
    Seconds(7);
    EXPECT_EQ(board->Tallies[EffectKind::TransformSpeed].firings, 2);
    board->RemoveHero(hero);
    EXPECT_FLOAT_EQ(hero->Data.ASPDBuff, 0);
}

TEST_F(AbilitiesTest, ANuclearHeroMergedUpBlastsOnItsVeryNextHit) {
    Tune(kVoid, {{"Base Fx", 0}});
    CharacterController* board = Build(2, false, "Board", 0, {kVoid});
    HeroController* a = Quiet(*board, kVoid, 0);
    HeroController* b = Quiet(*board, kVoid, 1);
    ASSERT_TRUE(board->DoMergeHero(a, b));
    MobController* mob = Mob(*board, 1000, 0.5f);
    // A shot in flight, as the hero has just fired it.
    Bullet* bullet = BulletOf(*b, mob, 0);
    bullet->Active();
    for (auto* ability : b->gameObject().GetComponents<BaseHeroBehaviour>()) ability->OnHeroFire(bullet);
    bullet->OnHit(mob);
    EXPECT_EQ(mob->Heal, 300);
    // Once only.
    Bullet* next = BulletOf(*b, mob, 0);
    next->Active();
    for (auto* ability : b->gameObject().GetComponents<BaseHeroBehaviour>()) ability->OnHeroFire(next);
    next->OnHit(mob);
    EXPECT_EQ(mob->Heal, 300);
}

// A laser hits as the attack fires and calls the fire hook after; a hit that kills its target has
// put the laser back in the pool by then. The star-up's blast stays with its hero: whoever fires
// that pooled laser next, on either board, does not blast, and the hero's own next hit does.
TEST_F(AbilitiesTest, AStarUpsBlastNeverLandsOnAnotherHerosShotWhenItsLaserKilledBeforeTheFireHook) {
    struct Case {
        const char* name;
        bool otherBoard;
    };
    for (const Case& c : {Case{"the other board fires the pooled laser next", true},
                          Case{"another hero of the board fires it next", false}}) {
        Restart();
        Tune(kVoid, {{"Base Fx", 0}});
        CharacterController* board = Build(3, false, "Board", 0, {kVoid});
        CharacterController* other = c.otherBoard ? Build(1, false, "Other", 20, {kVoid}) : board;
        HeroController* a = Quiet(*board, kVoid, 0);
        HeroController* starred = Quiet(*board, kVoid, 1);
        ASSERT_TRUE(board->DoMergeHero(a, starred)) << c.name;
        HeroController* next = Quiet(*other, kVoid, c.otherBoard ? 0 : 2);
        MobController* weak = Mob(*board, 1, 0.5f);
        starred->OnAttackAnim();
        ASSERT_TRUE(weak->IsDead) << c.name;
        ASSERT_EQ(starred->beamIns.Get(), nullptr) << c.name << ": the laser went back with its target";
        EXPECT_EQ(board->Tallies[EffectKind::NuclearStarUp].firings, 1) << c.name << ": armed by the hook";
        MobController* mob = Mob(*other, 100000, 0.5f);
        next->OnAttackAnim();
        EXPECT_EQ(other->Tallies[EffectKind::BulletNuclear].firings, 0) << c.name;
        EXPECT_GT(mob->Heal, 50000) << c.name;
        // The starred hero's own next hit, from a laser of its own, blasts; once.
        MobController* big = Mob(*board, 200000, 0.5f);
        starred->OnAttackAnim();
        EXPECT_EQ(board->Tallies[EffectKind::BulletNuclear].firings, 1) << c.name;
        EXPECT_LT(big->Heal, 200000 * 3 / 10 + 1) << c.name;
        starred->OnAttackAnim();
        EXPECT_EQ(board->Tallies[EffectKind::BulletNuclear].firings, 1) << c.name << ": once only";
        EXPECT_EQ(board->Tallies[EffectKind::NuclearStarUp].firings, 1) << c.name;
    }
}

TEST_F(AbilitiesTest, AnObstacleInstallerThrowsByItsChanceAnObstacleHoldingEffectSeconds) {
    for (float chance : {0.0f, 1.0f}) {
        Restart();
        Tune(kMason, {{"Base Fx", 1.5f}, {"Base Fx R", chance}});
        CharacterController* board = Build(1, false, "Board", 0, {kMason});
        HeroController* hero = Quiet(*board, kMason, 0);
        MobController* mob = Mob(*board, 100000, 0.5f);
        for (int i = 0; i < 3; ++i) {
            Bullet* bullet = BulletOf(*hero, mob, 0);
            for (auto* ability : hero->gameObject().GetComponents<BaseHeroBehaviour>()) ability->OnHeroFire(bullet);
        }
        Seconds(1.1);
        EXPECT_EQ(board->Traps.size(), chance > 0 ? 3u : 0u) << chance;
        for (auto& trap : board->Traps) EXPECT_FLOAT_EQ(dynamic_cast<Obstacle*>(trap.Get())->Duration, 1.5f);
    }
}

TEST_F(AbilitiesTest, StackedDamageGrowsByItsAddOnOneTargetAndStartsAgainOnANewOne) {
    Tune(kCrossbow, {{"Base Fx", 10}});
    CharacterController* board = Build(1, false, "Board", 0, {kCrossbow});
    HeroController* hero = Quiet(*board, kCrossbow, 0);
    MobController* one = Mob(*board, 100000, 0.5f);
    MobController* two = Mob(*board, 100000, 0.6f);
    auto* stack = hero->gameObject().GetComponent<StackDamage>();
    ASSERT_NE(stack, nullptr);
    std::vector<int32_t> damages;
    for (MobController* target : {one, one, one, two}) {
        Bullet* bullet = BulletOf(*hero, target, 100);
        stack->OnHeroFire(bullet);
        damages.push_back(bullet->Damage);
    }
    EXPECT_EQ(damages, (std::vector<int32_t>{110, 120, 130, 110}));
    // The stack stops at the largest damage rather than wrapping round.
    stack->damageAdd = 2147483640;
    Bullet* bullet = BulletOf(*hero, two, 100);
    stack->OnHeroFire(bullet);
    EXPECT_EQ(bullet->Damage, 2147483647);
}

TEST_F(AbilitiesTest, AFrenzyRaisesItsOwnShareOfTheMultiplierThenMakesEveryShotCriticalAndEndsWithItsTarget) {
    CharacterController* board = Row(2, {kDawn, kGale});
    HeroController* hero = Quiet(*board, kDawn, 0);
    Quiet(*board, kGale, 1);  // its slot buff reaches the frenzy hero's slot
    auto* frenzy = hero->gameObject().GetComponent<TransformAttack>();
    ASSERT_NE(frenzy, nullptr);
    frenzy->firstPhaseDuration = 1;
    frenzy->secondPhaseDuration = 1;
    const float slotMultiplier = hero->Data.ASPDMultiplyBuff;
    EXPECT_GT(slotMultiplier, 1);
    MobController* first = Mob(*board, 100000, 0.5f);
    MobController* second = Mob(*board, 100000, 0.6f);
    auto shoot = [&](MobController* at) { frenzy->OnHeroFire(BulletOf(*hero, at, 1)); };
    shoot(first);
    shoot(second);  // a new target: the old one is no longer listened to
    // Past both phases (1 s each), shooting at it all along.
    for (int i = 0; i < 10; ++i) {
        Seconds(0.25);
        shoot(second);
    }
    EXPECT_FLOAT_EQ(hero->AbilityAttackSpeedShare(), 1);
    EXPECT_FLOAT_EQ(hero->CurrentAttackSpeed(), (hero->Data.AttackSpeed() + hero->Data.ASPDBuff) * (slotMultiplier + 1));
    EXPECT_TRUE(hero->SureCritical);
    // The slot's buff and the frenzy's share stay apart: the slot changing keeps the share.
    SlotOf(*board, 0)->SetASPDMultiplyBuff(0);
    EXPECT_FLOAT_EQ(hero->CurrentAttackSpeed(), (hero->Data.AttackSpeed() + hero->Data.ASPDBuff) * 2);
    // The old target's going says nothing; the new one's ends the frenzy at once.
    first->SetDamageImpact(nullptr, 1000000, false, true);
    EXPECT_TRUE(hero->SureCritical);
    second->SetDamageImpact(nullptr, 1000000, false, true);
    EXPECT_FALSE(hero->SureCritical);
    EXPECT_FLOAT_EQ(hero->AbilityAttackSpeedShare(), 0);
}

TEST_F(AbilitiesTest, AFrenzyEndsTwoSecondsAfterTheLastShotAtItsTarget) {
    CharacterController* board = Build(1, false, "Board", 0, {kDawn});
    HeroController* hero = Quiet(*board, kDawn, 0);
    auto* frenzy = hero->gameObject().GetComponent<TransformAttack>();
    frenzy->firstPhaseDuration = 0.5f;
    frenzy->secondPhaseDuration = 0.5f;
    MobController* mob = Mob(*board, 100000, 0.5f);
    frenzy->OnHeroFire(BulletOf(*hero, mob, 1));
    Seconds(0.6);
    frenzy->OnHeroFire(BulletOf(*hero, mob, 1));
    Seconds(0.5);
    EXPECT_TRUE(hero->SureCritical);
    Seconds(2.1);
    EXPECT_FALSE(hero->SureCritical);
    EXPECT_FLOAT_EQ(hero->AbilityAttackSpeedShare(), 0);
}

}  // namespace
}  // namespace gatehold::test
