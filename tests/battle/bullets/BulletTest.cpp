/*
 * Checks how shots are aimed, land, hide and are reused, by stepping a simulated engine frame by
 * frame and reading health, gold and hit counts. Most cases build a board and a mob, then either
 * let a placed hero fire or make a single bullet by hand, so that one shot can be timed alone. The
 * engine runs 60 frames a second, so expected moments are worked out as distance over speed and
 * then bracketed by a few frames. The last part compares memoised world positions and rotations
 * with the transform's own answers, bit for bit.
 */
#include "battle/bullets/Bullet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "battle/bullets/BeamFx.h"
#include "battle/bullets/CrossBowBullet.h"
#include "battle/bullets/WorldMemo.h"
#include "battle/heroes/HeroController.h"
#include "tests/battle/board/BoardFixture.h"

namespace gatehold::test {
namespace {

class BulletTest : public BoardFixture {
protected:
    // A bullet of its own (not from a hero), aimed at `target` from 5 units away.
    Bullet* Shot(BulletType type, float speed, MobController* target, HeroController* hero, int32_t damage) {
        // The object is placed and given its target, hero and damage before Active() starts the
        // flight. A null hero is allowed and gives a shot that belongs to nobody. The target must
        // not be null, since its position is read here.
        platform::GameObject* object = platform::GameObject::Create("Shot");
        auto* bullet = object->AddComponent<Bullet>([&](Bullet& b) {
            b.bulletType = type;
            b.speed = speed;
            b.hitLayer = -1;
            if (type != BulletType::Missle) b.beamFxTemplate.path = "Battle/Bullets/BeamLine";
        });
        object->transform.SetPosition(target->transform().Position() + platform::Vector3{5, 0, 0});
        bullet->Target.Set(target);
        bullet->Hero.Set(hero);
        bullet->Damage = damage;
        bullet->Active();
        return bullet;
    }
};

// Each kind, fired by a hero of the shipped content at a mob of 1 health: the mob dies, and the
// board of the hero that fired is paid for it.
TEST_F(BulletTest, EveryKindHitsAndItsKillIsCreditedToTheFiringHero) {
    struct Case {
        const char* name;
        int32_t type;
    };
    for (const Case& c : {Case{"missile", kEmber}, Case{"beam", kFrost}, Case{"laser", kShardSeer}, Case{"crossbow", kCrossbow}}) {
        // Every kind starts from a fresh world, so that mobs, gold and pooled shots of the
        // previous kind cannot reach this one.
        Restart();
        CharacterController* board = Build(1, false, "Board", 0, {c.type});
        HeroController* hero = Place(*board, c.type, 0);
        // Gold is cleared after the hero is placed, so the 7 expected at the end can only be the
        // mob's bounty.
        board->Gold = 0;
        int kills = 0;
        HeroController* killer = nullptr;
        // The hero is read inside the callback, at the moment the kill is reported, and the count
        // shows that one death is reported once and not again by a later hit.
        board->onKillMob.Add([&](MobController* m) {
            ++kills;
            killer = m->LastHitHero.Get();
        });
        MobController* mob = Mob(*board, 1, 0.02f);
        mob->Gold = 7;
        // 240 frames are four seconds, enough for the slowest kind to attack and land.
        platform::Engine::StepFrames(240);
        EXPECT_TRUE(mob->IsDead) << c.name;
        EXPECT_EQ(killer, hero) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_EQ(board->Gold, 7) << c.name;
        EXPECT_TRUE(board->Mobs.empty()) << c.name;
    }
}

TEST_F(BulletTest, AMissileWhoseTargetDiesInFlightIsHiddenAndDoesNothing) {
    CharacterController* board = Build(1, false);
    HeroController* hero = Place(*board, kEmber, 0);
    // With its hero disabled, the only shot at the mob is the one made by hand.
    hero->SetEnabled(false);
    MobController* mob = Mob(*board, 100, 0.5f);
    Bullet* bullet = Shot(BulletType::Missle, 12, mob, hero, 10);
    // Two frames at 12 units a second cover 0.4 of the 5 units, so the missile is still in flight
    // and the mob unhurt.
    platform::Engine::StepFrames(2);
    EXPECT_EQ(mob->Heal, 100);
    // The damage comes from no hero and exceeds the 100 health, so the mob dies of something other
    // than this missile.
    mob->SetDamageImpact(nullptr, 1000, false, true);
    ASSERT_TRUE(mob->IsDead);
    platform::Engine::StepFrames(1);
    EXPECT_FALSE(bullet->gameObject().ActiveSelf());
    EXPECT_EQ(bullet->Hits(), 0);
}

TEST_F(BulletTest, AMissileFliesToItsTargetAndHitsOnceThenHidesASecondLater) {
    CharacterController* board = Build(1, false);
    HeroController* hero = Place(*board, kEmber, 0);
    hero->SetEnabled(false);
    MobController* mob = Mob(*board, 100, 0.5f);
    // 5 units at 12 a second: the contact comes within half a second.
    Bullet* bullet = Shot(BulletType::Missle, 12, mob, hero, 10);
    // 5 / 12 is about 0.42 s, or 25 frames, so 30 frames leave a small margin after the contact
    // but stay well short of the hide.
    platform::Engine::StepFrames(30);
    EXPECT_EQ(bullet->Hits(), 1);
    EXPECT_EQ(mob->Heal, 90);
    EXPECT_TRUE(bullet->gameObject().ActiveSelf());
    // The hide falls due about 60 frames after the contact, near frame 85. These 61 frames reach
    // frame 91, and the unchanged health shows that the waiting bullet does not hit again.
    platform::Engine::StepFrames(61);
    EXPECT_FALSE(bullet->gameObject().ActiveSelf());
    EXPECT_EQ(mob->Heal, 90);
}

// Put back and fired again before its hide came due, a bullet is not hidden by its last life's
// delayed hide.
TEST_F(BulletTest, ABulletFiredAgainIsNotHiddenByItsLastLifesDelayedCall) {
    CharacterController* board = Build(1, false);
    MobController* first = Mob(*board, 100, 0.5f);
    MobController* second = Mob(*board, 100000, 0.9f);
    Bullet* bullet = Shot(BulletType::Missle, 12, first, nullptr, 10);
    platform::Engine::StepFrames(30);
    ASSERT_EQ(bullet->Hits(), 1);
    // Switching the object off and on ends one life and starts the next at frame 30, while the
    // first life's hide is still pending for about frame 85.
    bullet->gameObject().SetActive(false);
    bullet->gameObject().SetActive(true);
    // From 50 units away the new flight takes over four seconds, so the bullet is still under way
    // when the test ends.
    bullet->transform().SetPosition(second->transform().Position() + platform::Vector3{50, 0, 0});
    bullet->Target.Set(second);
    bullet->Active();
    // These frames run to frame 120, past the moment the old hide was due. The hit count must be
    // back at 0 although the first life ended with 1.
    platform::Engine::StepFrames(90);
    EXPECT_TRUE(bullet->gameObject().ActiveSelf());
    EXPECT_TRUE(bullet->Enabled());
    EXPECT_EQ(bullet->Hits(), 0);
}

TEST_F(BulletTest, ABeamHitsWhenItsLineEndsSpeedTimesZeroPointThreeOverTwelveSecondsAfterFiring) {
    struct Case {
        float speed;
        int frames;  // speed × 0.3 / 12 seconds in frames of 1/60 s
    };
    // 12 × 0.3 / 12 = 0.3 s is 18 frames, and 24 × 0.3 / 12 = 0.6 s is 36. A higher speed
    // therefore makes the hit come later.
    for (const Case& c : {Case{12, 18}, Case{24, 36}}) {
        Restart();
        CharacterController* board = Build(1, false);
        MobController* mob = Mob(*board, 100, 0.5f);
        Bullet* bullet = Shot(BulletType::Beam, c.speed, mob, nullptr, 10);
        ASSERT_TRUE(bullet->beamIns);
        // Stopping one frame short and then stepping two brackets the hit, so rounding in the
        // frame times cannot fail the test.
        platform::Engine::StepFrames(c.frames - 1);
        EXPECT_EQ(mob->Heal, 100) << c.speed;
        platform::Engine::StepFrames(2);
        EXPECT_EQ(mob->Heal, 90) << c.speed;
        EXPECT_FALSE(bullet->Enabled()) << c.speed;
    }
}

TEST_F(BulletTest, AStoppedLineDoesNotCallItsEndWhenForced) {
    platform::GameObject* a = platform::GameObject::Create("A");
    platform::GameObject* b = platform::GameObject::Create("B");
    auto* line = platform::GameObject::Create("Line")->AddComponent<BeamFx>();
    int ends = 0;
    line->ShotBeam(*a, *b, 1, 0);
    // The callback is set after ShotBeam here and again for the second shot, so the test does not
    // depend on whether a callback outlives a shot or a stop.
    line->onBeamEnd = [&] { ++ends; };
    line->StopBeam(true);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(line->gameObject().ActiveSelf());
    line->ShotBeam(*a, *b, 1, 0);
    line->onBeamEnd = [&] { ++ends; };
    // Without force the end is called within StopBeam itself, since no frame is stepped before the
    // count is read.
    line->StopBeam(false);
    EXPECT_EQ(ends, 1);
}

// A hero merged away while its shot flies is gone by the hit: the damage lands, the kill is
// nobody's, and nothing reaches the pooled model the next purchase may reuse.
TEST_F(BulletTest, AKillAfterTheFiringHeroIsGoneIsCreditedToNobody) {
    CharacterController* board = Build(2, false);
    HeroController* hero = Place(*board, kEmber, 0);
    hero->SetEnabled(false);
    board->Gold = 0;
    MobController* mob = Mob(*board, 5, 0.5f);
    mob->Gold = 7;
    Bullet* bullet = Shot(BulletType::Missle, 12, mob, hero, 10);
    board->RemoveHero(hero);
    // The pool hands the model out again, in a new life.
    board->Gold = 100;
    HeroController* again = Place(*board, kEmber, 1);
    // Read after the second hero is placed, so a purchase price does not matter and only a payout
    // for the kill could change it.
    const int32_t gold = board->Gold;
    platform::Engine::StepFrames(40);
    EXPECT_EQ(bullet->Hits(), 1);
    EXPECT_TRUE(mob->IsDead);
    EXPECT_EQ(mob->LastHitHero.Get(), nullptr);
    EXPECT_EQ(board->Gold, gold);
    (void)again;
}

TEST_F(BulletTest, ALaserHitsOncePerAttackAndIsDroppedWhenItsTargetGoesOrItsHeroIsSilenced) {
    CharacterController* board = Build(1, false, "Board", 0, {kShardSeer});
    HeroController* hero = Place(*board, kShardSeer, 0);
    hero->UpdateAttackSpeed(2.0f);
    MobController* mob = Mob(*board, 1000000, 0.05f);
    // 121 frames are just over two seconds. The tolerance of one hit below allows for when the
    // first attack falls.
    platform::Engine::StepFrames(121);
    Bullet* laser = hero->beamIns.Get();
    ASSERT_NE(laser, nullptr);
    // Two seconds at two attacks a second.
    EXPECT_NEAR(laser->Hits(), 4, 1);
    // Silencing takes effect at once, with no frame stepped. The raw pointer taken earlier is what
    // lets the hidden laser still be checked after the hero has let go of it.
    hero->SetSilenced(true);
    EXPECT_EQ(hero->beamIns.Get(), nullptr);
    EXPECT_FALSE(laser->gameObject().ActiveSelf());
    hero->SetSilenced(false);
    platform::Engine::StepFrames(60);
    ASSERT_NE(hero->beamIns.Get(), nullptr);
    // The death must clear both the laser and the target within this call, so the hero is never
    // left holding a dead mob.
    mob->SetDamageImpact(nullptr, 2000000, false, true);
    EXPECT_EQ(hero->beamIns.Get(), nullptr);
    EXPECT_EQ(hero->Target.Get(), nullptr);
}

TEST_F(BulletTest, ACrossbowBoltShowsOnlyTheEffectOfItsKind) {
    CharacterController* board = Build(1, false);
    MobController* mob = Mob(*board, 100, 0.5f);
    for (bool critical : {false, true}) {
        platform::GameObject* object = platform::GameObject::Create("Bolt");
        auto* normal = platform::GameObject::Create("Normal", object)->AddComponent<platform::ParticleSystem>();
        auto* crit = platform::GameObject::Create("Critical", object)->AddComponent<platform::ParticleSystem>();
        auto* bolt = object->AddComponent<CrossBowBullet>([&](CrossBowBullet& b) {
            b.vfxNormal = normal;
            b.vfxCrititcal = crit;
        });
        bolt->Target.Set(mob);
        // Critical is set before Active(), which picks the effect to show. The bolt is new in each
        // round, so neither effect carries over.
        bolt->Critical = critical;
        bolt->Active();
        EXPECT_EQ(normal->gameObject().ActiveSelf(), !critical);
        EXPECT_EQ(crit->gameObject().ActiveSelf(), critical);
        bolt->Deactive();
        EXPECT_FALSE(object->ActiveSelf());
    }
}

// Comparing bytes rather than values tells 0 from -0, which == would treat as equal.
bool Same(const platform::Vector3& a, const platform::Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const platform::Quaternion& a, const platform::Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a memo of world values gives must be what the transform gives, whatever changed between
// two reads: the object, a parent, its place in the tree, or the object asked about. A placing
// left out must leave the object exactly where the placing would have put it.
TEST(WorldMemoTest, ReadsAndPlacingsFollowEveryChangeOfTheObjectAndItsParents) {
    using platform::Quaternion;
    using platform::Transform;
    using platform::Vector3;
    struct Case {
        const char* name;
        // The change is run on the object and on its twin. A change to a shared parent thus runs
        // twice, which is harmless because each sets a fixed value: a scale of 2 set twice is
        // still 2.
        std::function<void(Transform& t, Transform& parent, Transform& top, Transform& other)> change;
    };
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&, Transform&) {}},
        {"the object moves", [](Transform& t, Transform&, Transform&, Transform&) { t.SetLocalPosition({1, 2, 3}); }},
        {"the object turns", [](Transform& t, Transform&, Transform&, Transform&) { t.SetLocalRotation(Quaternion::Euler(0, 40, 0)); }},
        {"the parent turns", [](Transform&, Transform& p, Transform&, Transform&) { p.SetLocalRotation(Quaternion::Euler(10, 0, 0)); }},
        {"the top scales", [](Transform&, Transform&, Transform& top, Transform&) { top.SetLocalScale({2, 2, 2}); }},
        {"the object changes parents",
         [](Transform& t, Transform&, Transform&, Transform& o) { t.gameObject().SetParent(&o.gameObject(), false); }},
        {"the object goes to -0", [](Transform& t, Transform&, Transform&, Transform&) { t.SetLocalPosition({-0.0f, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine::Reset();
        auto* top = platform::GameObject::Create("Top");
        top->transform.SetLocalPosition({0, 0, 4});
        top->transform.SetLocalRotation(Quaternion::Euler(0, 30, 0));
        auto* parent = platform::GameObject::Create("Parent", top);
        parent->transform.SetLocalPosition({1.5f, 0, 0});
        auto* object = platform::GameObject::Create("Object", parent);
        object->transform.SetLocalPosition({0.25f, 0.5f, 0});
        auto* other = platform::GameObject::Create("Other");
        other->transform.SetLocalRotation(Quaternion::Euler(0, -60, 5));
        Transform& t = object->transform;
        // Each memo serves one kind of use, so a read of a position cannot refresh what the
        // rotation or the placing remembers.
        WorldMemo position, rotation, placed;
        // A twin placed by plain calls beside the one placed through the memo.
        auto* twin = platform::GameObject::Create("Twin", parent);
        const Vector3 goal{3, 0, -2};
        // These first calls fill the memos before the change, so the later checks can catch a
        // stale answer.
        ASSERT_TRUE(Same(position.Position(t), t.Position()));
        ASSERT_TRUE(Same(rotation.Rotation(t), t.Rotation()));
        placed.SetPosition(twin->transform, goal);
        c.change(t, parent->transform, top->transform, other->transform);
        c.change(twin->transform, parent->transform, top->transform, other->transform);
        EXPECT_TRUE(Same(position.Position(t), t.Position()));
        EXPECT_TRUE(Same(rotation.Rotation(t), t.Rotation()));
        // Asked about another object, a memo answers for that one.
        EXPECT_TRUE(Same(position.Position(other->transform), other->transform.Position()));
        EXPECT_TRUE(Same(rotation.Rotation(parent->transform), parent->transform.Rotation()));
        const Vector3 before = twin->transform.LocalPosition();
        placed.SetPosition(twin->transform, goal);
        // The plain object starts under the twin's present parent, from the same local position.
        // Its own rotation and scale need not match, because turning a world goal into a local
        // position depends only on the parents.
        auto* plain = platform::GameObject::Create("Plain", twin->transform.Parent() ? &twin->transform.Parent()->gameObject() : nullptr);
        plain->transform.SetLocalPosition(before);
        plain->transform.SetPosition(goal);
        EXPECT_TRUE(Same(twin->transform.LocalPosition(), plain->transform.LocalPosition()));
        // A goal differing only in the sign of a zero is placed again.
        placed.SetPosition(twin->transform, {3, -0.0f, -2});
        plain->transform.SetPosition({3, -0.0f, -2});
        EXPECT_TRUE(Same(twin->transform.LocalPosition(), plain->transform.LocalPosition()));
    }
}

}  // namespace
}  // namespace gatehold::test
