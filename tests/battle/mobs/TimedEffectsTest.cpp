/*
 * Checks the effects a mob carries for a while, and the speed that follows from them. An effect is
 * taken from the pool, tied to a mob with SetTarget, and then acts through that mob: poison on its
 * health, frost on its list of slows. The mob works out its speed from its trap count and its
 * slows, so effects can end in any order without restoring an earlier speed. When the mob leaves
 * play, it lets go of the effects it still holds.
 */
#include "battle/mobs/effects/TimedEffects.h"

#include <gtest/gtest.h>

#include "tests/battle/EffectFixture.h"

namespace gatehold::test {
namespace {

class TimedEffectsTest : public EffectFixture {
protected:
    template <class T>
    static T* Take(const char* name) {
        return PoolSystem::RequireObject(platform::Resources::LoadPrefab(std::string("Battle/Effects/") + name)->GetComponent<T>());
    }
};

TEST_F(TimedEffectsTest, APoisonHurtsAtEachTickUntilItsDurationEndsAndANewDurationMovesOnlyTheEnd) {
    CharacterController* board = Build(1, false);
    MobController* mob = Mob(*board, 1000, 0.5f);
    auto* poison = Take<Poison>("Poison");
    poison->SetTarget(mob);
    poison->RestartTick();
    poison->Damage = 10;
    poison->SetDuration(3.5f);
    // Ticks come once a second, so 2.5 s hold two of them: 1000 - 2 * 10 = 980.
    Seconds(2.5);
    EXPECT_EQ(mob->Heal, 980);
    // A hit at 2.5 s: the end moves to 2.5 + 3 s, the ticks keep their pace.
    poison->SetDuration(3);
    Seconds(0.6);
    EXPECT_EQ(mob->Heal, 970);
    // The clock stands at 5.4 s, past the ticks at 4 and 5 s, hence 950. The end at 5.5 s comes
    // before a sixth tick.
    Seconds(2.3);
    EXPECT_EQ(mob->Heal, 950);
    EXPECT_TRUE(poison->gameObject().ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(poison->gameObject().ActiveSelf());
    EXPECT_EQ(mob->Heal, 950);
    // Back from the pool it starts with no damage.
    auto* again = Take<Poison>("Poison");
    EXPECT_EQ(again->Damage, 0);
}

// The speed follows from the state alone: held → 0; else base × (1 − the strongest slow).
TEST_F(TimedEffectsTest, AMobsSpeedFollowsFromItsTrapsAndItsStrongestSlow) {
    // Slows do not add up: 0.2 and 0.5 together give 10 * (1 - 0.5) = 5. A slow beyond 1 stops the
    // mob instead of turning it round, and a negative one does not speed it up.
    struct Case {
        const char* name;
        int traps;
        std::vector<float> slows;
        float speed;  // of a base speed of 10
    };
    const Case cases[] = {
        {"free", 0, {}, 10},         {"one slow", 0, {0.3f}, 7},      {"the strongest of two", 0, {0.2f, 0.5f}, 5},
        {"held", 1, {0.3f}, 0},      {"held twice", 2, {}, 0},        {"a slow beyond 1", 0, {1.5f}, 0},
        {"a negative slow", 0, {-1}, 10},
    };
    CharacterController* board = Build(1, false);
    for (const Case& c : cases) {
        MobController* mob = Mob(*board, 1000, 0.5f);
        mob->BaseSpeed = 10;
        mob->UpdateSpeed();
        // Each slow's source is its own entry.
        for (const float& s : c.slows) mob->SetSlow(&s, s);
        // Traps are counted, not flagged, so a mob held twice needs two OffTrap calls before it
        // moves.
        for (int i = 0; i < c.traps; ++i) mob->OnTrap();
        EXPECT_FLOAT_EQ(mob->Speed(), c.speed) << c.name;
        // Letting go of everything ends at the base speed.
        for (int i = 0; i < c.traps; ++i) mob->OffTrap();
        // The address of the vector's element is the key, so both loops must take references; a
        // copy would have another address and leave the slow in place.
        for (const float& s : c.slows) mob->ClearSlow(&s);
        EXPECT_FLOAT_EQ(mob->Speed(), 10) << c.name;
    }
}

TEST_F(TimedEffectsTest, AFrostThatEndsTakesAwayOnlyItsOwnSlow) {
    CharacterController* board = Build(1, false);
    MobController* mob = Mob(*board, 1000, 0.5f);
    mob->BaseSpeed = 10;
    // Only its address matters, as the key of a second slow that has nothing to do with the frost.
    const int other = 0;
    mob->SetSlow(&other, 0.2f);
    auto* frost = Take<Frost>("Frost");
    frost->SetTarget(mob);
    frost->ApplySlow(0.6f);
    frost->ApplySlow(0.3f);  // weaker: the frost keeps its strongest
    // The strongest slow is 0.6, so 10 * (1 - 0.6) = 4; the weaker 0.3 must not replace it.
    EXPECT_FLOAT_EQ(mob->Speed(), 4);
    mob->OnTrap();
    EXPECT_FLOAT_EQ(mob->Speed(), 0);
    // The frost ends while the mob is held. The speed must stay 0 now and come back as 8, from the
    // other slow of 0.2, once the trap lets go.
    frost->RemoveFromTarget();
    EXPECT_FLOAT_EQ(mob->Speed(), 0);
    mob->OffTrap();
    EXPECT_FLOAT_EQ(mob->Speed(), 8);
}

TEST_F(TimedEffectsTest, AnInfectionOrACrackStaysUntilTheMobLeavesPlayAndAMobHoldsOneOfEachClass) {
    CharacterController* board = Build(1, false);
    MobController* mob = Mob(*board, 1000, 0.5f);
    auto* infect = Take<Infect>("Infect");
    infect->SetTarget(mob);
    auto* crack = Take<ArmorCrack>("ArmorCrack");
    crack->SetTarget(mob);
    // No duration was set for either effect, so time alone must not end them.
    Seconds(30);
    EXPECT_EQ(mob->GetEffect<Infect>(), infect);
    EXPECT_EQ(mob->GetEffect<ArmorCrack>(), crack);
    EXPECT_EQ(mob->GetEffect<Poison>(), nullptr);
    mob->Deactive();
    EXPECT_FALSE(infect->gameObject().ActiveSelf());
    EXPECT_FALSE(crack->gameObject().ActiveSelf());
    EXPECT_TRUE(mob->Effects.empty());
}

}  // namespace
}  // namespace gatehold::test
