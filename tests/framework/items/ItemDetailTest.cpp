/*
 * Tests a single item detail: how it is filled from its kind, how values are looked up, and how
 * columns are added and removed. A detail stores names and ids and finds its kind and enumerations
 * through the root asset, so the main fixture loads that root before any detail is made. The last
 * test runs without a root to show what the lookups then give.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "battle/Rarity.h"
#include "tests/framework/DefinitionAssetFolder.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ItemDetail.h"


namespace gatehold {
namespace {

class ItemDetailTest : public test::DefinitionAssetFolder {
protected:
    void SetUp() override {
        DefinitionAssetFolder::SetUp();
        WriteRoot();
        root_ = GameDefinitionAsset::Ins();
        ASSERT_NE(root_, nullptr);
        hero_ = root_->FindItem("Hero");
        ASSERT_NE(hero_, nullptr);
    }
    // Replaces the name of the first enum value, the rarity, without checking it, so tests can
    // also store names the enumeration does not have.
    ItemDetail WithRarity(const std::string& value) {
        ItemDetail detail(*hero_);
        detail.enums[0].name = value;
        return detail;
    }

    GameDefinitionAsset* root_ = nullptr;
    const ItemDefinition* hero_ = nullptr;
};

TEST_F(ItemDetailTest, MadeFromAKindItTakesOneValuePerColumn) {
    const ItemDetail detail(*hero_);
    EXPECT_EQ(detail.name, "Hero");
    EXPECT_EQ(detail.definitionId, 1);
    EXPECT_NE(detail.id, 0);
    EXPECT_EQ(detail.initAmount, 1);
    EXPECT_EQ(detail.capacity, 5);
    ASSERT_EQ(detail.stats.size(), 2u);
    EXPECT_EQ(detail.stats[0].value, StatValue(1));
    EXPECT_EQ(detail.stats[1].value, StatValue(1.5f));
    ASSERT_EQ(detail.attributes.size(), 1u);
    EXPECT_EQ(detail.attributes[0].value.Type(), AttributeType::Sprite);
    ASSERT_EQ(detail.enums.size(), 1u);
    EXPECT_EQ(detail.enums[0].name, "Common");
    EXPECT_EQ(detail.enums[0].Definition(), root_->FindEnum(10));
    EXPECT_EQ(detail.Definition(), hero_);
    // Compares addresses: the categories are the kind's own list, not a copy held by the detail.
    EXPECT_EQ(&detail.Categories(), &hero_->categories);

    const ItemDetail fragment(*root_->FindItem("Card Fragment"));
    ASSERT_EQ(fragment.refs.size(), 1u);
    EXPECT_EQ(fragment.refs[0].name, "Hero");
    EXPECT_EQ(fragment.refs[0].itemDefinitionId, 1);
    // The column says which kind is meant, but 0 means no item has been chosen yet.
    EXPECT_EQ(fragment.refs[0].referenceId, 0);
}

TEST_F(ItemDetailTest, LookupsTakeTheFirstValueWithThatExactNameOrNone) {
    ItemDetail detail(*hero_);
    // The second Level lands at index 2, behind Speed, so a lookup that took the last match would
    // return the wrong one.
    detail.stats.push_back(StatDetail("Level"));
    EXPECT_EQ(detail.Stat("Level"), &detail.stats[0]);
    EXPECT_EQ(detail.Stat(*hero_->FindStat("Speed")), &detail.stats[1]);
    EXPECT_EQ(detail.Stat("level"), nullptr);
    EXPECT_EQ(detail.Attr("Portrait"), &detail.attributes[0]);
    EXPECT_EQ(detail.Attr("Level"), nullptr);
    // Hero is the name of the kind here, not of a reference column, so there is nothing to find.
    EXPECT_EQ(detail.Reference("Hero"), nullptr);
    EXPECT_EQ(detail.EnumDetail(10), &detail.enums[0]);
    EXPECT_EQ(detail.EnumDetail(11), nullptr);
}

TEST_F(ItemDetailTest, TypeParsesTheValueOfTheEnumerationNamedLikeTheType) {
    struct Case {
        const char* value;
        Rarity expected;
    };
    // Matching is exact: a wrong case, an unknown name and an empty one all fall back to Common
    // instead of throwing.
    const Case cases[] = {{"Legend", Rarity::Legend}, {"Rare", Rarity::Rare}, {"legend", Rarity::Common},
                          {"Mythic", Rarity::Common}, {"", Rarity::Common}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(WithRarity(c.value).Type<Rarity>(), c.expected);
    }

    ItemDetail noRarity(*hero_);
    noRarity.enums.clear();
    EXPECT_EQ(noRarity.Type<Rarity>(), Rarity::Common);

    // A value whose enumeration left the root asset is passed over, not read.
    ItemDetail orphan = WithRarity("Legend");
    // Giving the enumeration another id makes the stored 10 resolve to nothing. The detail still
    // holds the name Legend, but without its enumeration that name no longer counts.
    root_->enums[0].id = 12;
    EXPECT_EQ(orphan.Type<Rarity>(), Rarity::Common);
    EXPECT_EQ(orphan.enums[0].Definition(), nullptr);
}

TEST_F(ItemDetailTest, AuthoringAddsAndRemovesTheFirstValueOfAColumn) {
    ItemDetail detail(*hero_);
    const StatDefinition& level = *hero_->FindStat("Level");
    detail.AddStat(level);
    ASSERT_EQ(detail.stats.size(), 3u);
    // The list is Level, Speed, Level at this point. The first Level goes, so Speed moves to the
    // front and the added one stays last.
    detail.RemoveStat(level);
    ASSERT_EQ(detail.stats.size(), 2u);
    EXPECT_EQ(detail.stats[0].name, "Speed");
    // Removing a column the detail lacks does nothing.
    detail.RemoveStat(StatDefinition("Absent"));
    EXPECT_EQ(detail.stats.size(), 2u);

    const EnumDefinition& target = root_->enums[1];
    detail.AddEnum(target);
    EXPECT_EQ(detail.EnumDetail(11)->name, "Near");
    detail.RemoveEnum(root_->enums[0]);
    ASSERT_EQ(detail.enums.size(), 1u);
    EXPECT_EQ(detail.enums[0].definitionId, 11);
}

TEST_F(ItemDetailTest, AnEnumerationWithoutValuesCannotMakeAValue) {
    // A new enum value starts from one of its enumeration's values, so an enumeration with none is
    // refused by an exception.
    EXPECT_THROW(EnumDetail(EnumDefinition("Empty")), std::out_of_range);
}

using ItemDetailWithoutRoot = test::DefinitionAssetFolder;

// The alias gives the plain fixture a suite name of its own, and no root is written here.
// Categories returns a reference, so even without a kind it has to refer to some empty list.
TEST_F(ItemDetailWithoutRoot, ADetailHasNoKindAndNoCategories) {
    ItemDetail detail;
    detail.definitionId = 1;
    EXPECT_EQ(detail.Definition(), nullptr);
    EXPECT_TRUE(detail.Categories().empty());
}

}  // namespace
}  // namespace gatehold
