/*
 * Checks the health of hero mobs and the life of a single mob from set-up to death. Health comes
 * from the hero data by way of a bracket that grows with wave and star, and SetData carries it
 * into the MobController. Damage then passes armour, shield and health, and is reported through
 * the GameBroker callbacks, which the fixture collects in two lists. SetData also begins a new
 * life, which is what lets a mob be used again.
 */
#include <gtest/gtest.h>

#include "battle/GameConfig.h"
#include "battle/hub/GameBroker.h"
#include "battle/mobs/HeroMobData.h"
#include "battle/mobs/MobController.h"
#include "platform/engine/GameObject.h"

namespace gatehold {
namespace {

// Up to 10 the bracket equals b, and after that each step weighs more: going from 10 to 11 adds 2,
// from 65 to 66 adds 640 and from 70 to 71 adds 1280. The cases sit at the edges of the blocks,
// where a slip by one would show.
TEST(HeroMobData, HealthGrowsByBlocksOfWaveAndStar) {
    struct Case {
        int64_t b, bracket;
    };
    for (const Case& c : {Case{1, 1}, Case{4, 4}, Case{5, 5}, Case{10, 10}, Case{11, 12}, Case{15, 20}, Case{20, 40},
                          Case{30, 110}, Case{65, 3335}, Case{66, 3975}, Case{70, 9735}, Case{71, 11015}})
        EXPECT_EQ(HeroMobData::HealBracket(c.b), c.bracket) << "b = " << c.b;
    // Far past the table the sum stops at the bound instead of wrapping.
    EXPECT_EQ(HeroMobData::HealBracket(INT64_C(1) << 40), INT64_MAX);
}

TEST(HeroMobData, AMobOfAShippedHeroHasItsHealTimesTheBracketPlusTheTunedAdd) {
    HeroMobData data;
    data.heroData = HeroData(101, 1);
    data.wave = 3;
    data.heroData.Star = 3;  // b = 5
    // Must be above 0, or the product below would vanish and only the tuned add would be tested.
    // The factor is 5 because the bracket of b = 5 is 5.
    const int64_t a = data.heroData.Heal();
    ASSERT_GT(a, 0);
    EXPECT_EQ(data.GetHeal(), 5 * a + GameConfig::Ins()->dealHeal);
}

// A mob on its own object, set up from hero-mob data of a shipped hero.
class MobFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* object = platform::GameObject::Create("Mob");
        mob = object->AddComponent<MobController>();
        data.heroData = HeroData(101, 1);
        data.wave = 1;
        ASSERT_TRUE(mob->SetData(data));
        // The callbacks are shared by the whole program, so every set-up points them at the lists
        // of its own fixture. Damage to health and damage taken by the shield arrive separately.
        GameBroker::onMobDamaged = [this](const platform::Vector3&, int32_t d, bool) { damaged.push_back(d); };
        GameBroker::onMobBlockDamaged = [this](const platform::Vector3&, int32_t d) { blocked.push_back(d); };
    }
    HeroMobData data;
    MobController* mob = nullptr;
    std::vector<int32_t> damaged, blocked;
};

// The serial tells lives apart across all mobs, while PoolLife counts the set-ups of one mob. Code
// that remembers a mob by its serial therefore sees a reused object as a new mob, but a hidden one
// as the same.
TEST_F(MobFixture, ALifeSerialIsNewAtEachSetUpAndNoOtherMobsButKeptWhileTheMobIsHiddenAndShownAgain) {
    const uint64_t first = mob->LifeSerial();
    EXPECT_NE(first, 0u);
    auto* other = platform::GameObject::Create("Other")->AddComponent<MobController>();
    EXPECT_NE(other->LifeSerial(), first);
    mob->gameObject().SetActive(false);
    mob->gameObject().SetActive(true);
    EXPECT_EQ(mob->LifeSerial(), first);
    const uint32_t life = mob->PoolLife();
    ASSERT_TRUE(mob->SetData(data));
    EXPECT_EQ(mob->PoolLife(), life + 1);
    EXPECT_NE(mob->LifeSerial(), first);
    EXPECT_NE(mob->LifeSerial(), other->LifeSerial());
    ASSERT_TRUE(other->SetData(data));
    EXPECT_NE(mob->LifeSerial(), other->LifeSerial());
}

TEST_F(MobFixture, ArmourLowersOrRaisesDamage) {
    struct Case {
        int32_t armor;
        int64_t taken;
    };
    // The effect is not a plain percentage: 10 armour takes 9 off a hit of 100, not 10, and -10
    // adds 9.
    for (const Case& c : {Case{0, 100}, Case{-10, 109}, Case{10, 91}}) {
        mob->Armor = c.armor;
        EXPECT_EQ(mob->CalculateFinalDamage(100), c.taken) << "armour " << c.armor;
    }
}

TEST_F(MobFixture, AShieldTakesHitsBeforeHealth) {
    mob->Heal = mob->MaxHeal = 500;
    mob->SetHealShield(50);
    mob->SetDamageImpact(nullptr, 30, false, false);
    EXPECT_EQ(mob->Heal, 500);
    EXPECT_EQ(mob->HealShield, 20);
    // Only 20 of the shield are left, so this hit of 30 splits: 20 are blocked and 10 reach
    // health, 500 - 10 = 490.
    mob->SetDamageImpact(nullptr, 30, false, false);
    EXPECT_EQ(mob->HealShield, 0);
    EXPECT_EQ(mob->Heal, 490);
    EXPECT_EQ(blocked, (std::vector<int32_t>{30, 20}));
    EXPECT_EQ(damaged, (std::vector<int32_t>{10}));
}

TEST_F(MobFixture, DiesOnceRaisingDeathBeforeDisappearing) {
    std::vector<std::string> events;
    mob->onDead.Add([&](MobController*) { events.push_back("dead"); });
    mob->onDisappear.Add([&](MobController*) { events.push_back("disappear"); });
    mob->Heal = 500;
    // A hit far above the remaining health is reported as the 500 it really took, not as its full
    // size.
    mob->SetDamageImpact(nullptr, 2147483647, false, true);
    EXPECT_EQ(damaged, (std::vector<int32_t>{500}));
    EXPECT_TRUE(mob->IsDead);
    EXPECT_FALSE(mob->gameObject().ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"dead", "disappear"}));
    // A hit on a dead mob must not raise the two events again, or listeners would count the death
    // twice.
    mob->SetDamageImpact(nullptr, 10, false, false);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MobFixture, ASetUpAgainStartsEveryPerMatchFieldOver) {
    // Each field gets a value other than its starting one, so a field that SetData forgets to
    // reset is noticed.
    mob->SetHealShield(75);
    mob->Armor = -4;
    mob->TrapCount = 2;
    mob->Teleported = true;
    mob->DebuffShield = true;
    mob->Deactive();
    mob->gameObject().SetActive(true);
    ASSERT_TRUE(mob->SetData(data));
    EXPECT_EQ(mob->HealShield, 0);
    EXPECT_EQ(mob->Armor, 0);
    EXPECT_EQ(mob->TrapCount, 0);
    EXPECT_FALSE(mob->Teleported);
    EXPECT_FALSE(mob->DebuffShield);
    EXPECT_FALSE(mob->IsDead);
}

TEST(MobController, DataWithoutHealthIsRefused) {
    // A hero whose heal cancels the tuned add exactly: a mob that could never be killed.
    class NoHealth : public HeroMobData {
        int64_t GetHeal() const override { return 0; }
        std::unique_ptr<MobData> Clone() const override { return std::make_unique<NoHealth>(); }
    };
    auto* mob = platform::GameObject::Create("Mob")->AddComponent<MobController>();
    EXPECT_FALSE(mob->SetData(NoHealth{}));
    // Refused data is not kept either, so the mob stays without any.
    EXPECT_EQ(mob->Data, nullptr);
}

}  // namespace
}  // namespace gatehold
