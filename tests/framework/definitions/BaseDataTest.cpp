/*
 * Checks how records come by their ids and what Clone carries into a new record. The id tests
 * depend on the shared generator behind Random::Default(), so two of its users reseed it to get
 * repeatable draws. The clone tests build a source, clone it, then look at both sides to tell
 * copied data from shared data.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/definitions/RecordClone.h"
#include "framework/definitions/BaseData.h"
#include "framework/items/ItemDefinition.h"
#include "framework/items/ItemDetail.h"
#include "platform/Random.h"

namespace gatehold {
namespace {

TEST(BaseData, NamedRecordsDrawIdsInRangeAndUnnamedOnesKeepZeroWithoutDrawing) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
        platform::Random::Default().Seed(seed);
        const BaseData named("Coin");
        // The accepted range is half open, so a named record may draw 0; an id of 0 alone does not
        // prove that a record is unnamed.
        EXPECT_GE(named.id, 0);
        EXPECT_LT(named.id, std::numeric_limits<int32_t>::max());
    }
    // Records read from an asset are made unnamed: that must not move the game's stream.
    platform::Random::Default().Seed(7);
    const BaseData unnamed;
    EXPECT_EQ(unnamed.id, 0);
    // Had the constructor drawn a number, the shared stream would now give its second value for
    // seed 7, while the fresh generator gives its first.
    EXPECT_EQ(platform::Random::Default().NextUInt64(), platform::Random(7).NextUInt64());
}

TEST(BaseData, TwoNamedRecordsGetDifferentIds) {
    // Both names are equal, so the difference has to come from the draws.
    EXPECT_NE(BaseData("A").id, BaseData("A").id);
}

ItemDetail SampleDetail() {
    ItemDetail detail;
    detail.id = 41;
    detail.name = "Knight";
    detail.definitionId = 1;
    detail.icon.path = "Icons/Knight";
    detail.initAmount = 2;
    detail.stats.push_back(StatDetail("Level"));
    detail.stats.back().value = StatValue(3);
    detail.attributes.emplace_back(AttributeDefinition("Portrait"));
    return detail;
}

TEST(BaseData, CloneCopiesEverySavedFieldWithAFreshIdAndSharesNoList) {
    const ItemDetail source = SampleDetail();
    ItemDetail copy = Clone(source);

    EXPECT_NE(copy.id, source.id);
    EXPECT_EQ(copy.name, "Knight");
    EXPECT_EQ(copy.definitionId, 1);
    EXPECT_EQ(copy.icon, source.icon);
    EXPECT_EQ(copy.initAmount, 2);
    ASSERT_EQ(copy.stats.size(), 1u);
    EXPECT_EQ(copy.stats[0].value, StatValue(3));

    // Overwriting, appending and clearing each touch the copy only; a shared list would show up as
    // a changed value or size in the source.
    copy.stats[0].value = StatValue(9);
    copy.stats.push_back(StatDetail("Speed"));
    copy.attributes.clear();
    EXPECT_EQ(source.stats.size(), 1u);
    EXPECT_EQ(source.stats[0].value, StatValue(3));
    EXPECT_EQ(source.attributes.size(), 1u);
}

TEST(BaseData, CloneRunsTheWriteAndReadStepsSoTheColumnListIsRebuiltInTheCopy) {
    ItemDefinition source("Hero");
    // Only the column list is filled here, so the one entry found later in each saved list must
    // have come from the Clone call.
    source.objectPropertyDefinitions.emplace_back(StatDefinition("A"));
    source.objectPropertyDefinitions.emplace_back(AttributeDefinition("B"));

    const ItemDefinition copy = Clone(source);
    // Before-write on the source refilled its saved lists from the column list.
    ASSERT_EQ(source.stats.size(), 1u);
    EXPECT_EQ(source.attributes.size(), 1u);
    ASSERT_EQ(copy.objectPropertyDefinitions.size(), 2u);
    EXPECT_EQ(copy.objectPropertyDefinitions[0].Name(), "A");
    EXPECT_EQ(copy.objectPropertyDefinitions[1].type, ObjectPropertyType::Attribute);
}

}  // namespace
}  // namespace gatehold
