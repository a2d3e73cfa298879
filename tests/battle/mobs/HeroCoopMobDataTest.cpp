#include "battle/mobs/HeroCoopMobData.h"

#include <gtest/gtest.h>

namespace gatehold {
namespace {

TEST(HeroCoopMobData, HealthIsTheWrittenFigureAndAClonesKeepsItWithTheHeroMobFields) {
    HeroCoopMobData data;
    EXPECT_EQ(data.GetHeal(), 100);
    data.heroData = HeroData(101, 1);
    data.heroData.Star = 3;
    data.wave = 12;
    data.gold = 7;
    data.additionSpeed = 0.5f;
    data.additionHeal = 40;
    data.heal = 5000000000;
    // The wave formula would give something else entirely.
    ASSERT_NE(data.HeroMobData::GetHeal(), data.heal);
    EXPECT_EQ(data.GetHeal(), 5000000000);
    const std::unique_ptr<MobData> clone = data.Clone();
    auto* copy = dynamic_cast<HeroCoopMobData*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetHeal(), 5000000000);
    EXPECT_EQ(copy->heroData.DetailId(), 101);
    EXPECT_EQ(copy->heroData.Star, 3);
    EXPECT_EQ(copy->wave, 12);
    EXPECT_EQ(copy->gold, 7);
    EXPECT_EQ(copy->additionSpeed, 0.5f);
    EXPECT_EQ(copy->additionHeal, 40);
    // The copy is its own: a later write to the group's data leaves a spawned mob's as it was.
    data.heal = 1;
    EXPECT_EQ(copy->GetHeal(), 5000000000);
}

}  // namespace
}  // namespace gatehold
