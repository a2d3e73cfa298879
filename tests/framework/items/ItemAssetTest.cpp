/*
 * Tests the item list loaded from JSON together with the per-kind index built over it: loading,
 * lookup, filtering, editing and validation. The fixture loads the root asset first, because the
 * kinds, columns and enumerations that items refer to are resolved against it. A test then either
 * writes its own items through Load or takes the stock ones from WriteItems, and compares names to
 * check both content and order. The index holds pointers to details inside the item list, so the
 * tests on adding and removing check that both change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/DefinitionAssetFolder.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ItemAsset.h"

namespace gatehold {
namespace {

using platform::LogLevel;

// Keeps the order of the list, so comparisons also check ordering. The pointers are dereferenced
// unchecked and must not be null.
std::vector<std::string> Names(const std::vector<const ItemDetail*>& details) {
    std::vector<std::string> names;
    for (const ItemDetail* d : details) names.push_back(d->name);
    return names;
}

class ItemAssetTest : public test::DefinitionAssetFolder {
protected:
    void SetUp() override {
        DefinitionAssetFolder::SetUp();
        WriteRoot();
        root_ = GameDefinitionAsset::Ins();
        ASSERT_NE(root_, nullptr);
    }
    // The file must be written before Reload, and the asset fetched after it, as Ins would
    // otherwise give the one loaded earlier. Pointers from an earlier Load should not be used
    // after this; callers check the result for null.
    ItemAsset* Load(const std::string& json) {
        Write("ItemAsset", json);
        ItemAsset::Reload();
        return ItemAsset::Ins();
    }

    // Borrowed from the asset's own instance; tests neither delete nor replace it.
    GameDefinitionAsset* root_ = nullptr;
};

TEST_F(ItemAssetTest, InitDropsDetailsOfMissingKindsAndIndexesTheRestInOrder) {
    ItemAsset* asset = Load(R"({"items": [
        {"id": 1, "name": "A", "definitionId": 1},
        {"id": 2, "name": "B", "definitionId": 7},
        {"id": 3, "name": "C", "definitionId": 1},
        {"id": 4, "name": "F", "definitionId": 2}]})");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(Names(asset->Items()), (std::vector<std::string>{"A", "C", "F"}));
    EXPECT_EQ(Names(asset->FindByDefinition("Hero")), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Names(asset->FindByDefinition(2)), (std::vector<std::string>{"F"}));
    EXPECT_EQ(asset->Find(2), nullptr);
    // With B dropped from the list itself, C moves from place 2 to place 1. The error below still
    // says items[1] for B, which is its place in the file.
    EXPECT_EQ(asset->Find(3), &asset->items[1]);
    EXPECT_TRUE(log_.Has(LogLevel::Error, R"(GameAssets/ItemAsset.json: items[1] (id 2, "B").definitionId: no item definition has the id 7)"));
    // The dropped detail stays reported for a later check of the loaded asset.
    const auto problems = asset->Validate();
    EXPECT_NE(std::find_if(problems.begin(), problems.end(),
                           [](const std::string& p) { return p.find(R"((id 2, "B").definitionId)") != std::string::npos; }),
              problems.end());
}

TEST_F(ItemAssetTest, FindByDefinitionGivesANewListAndNothingForNoKind) {
    WriteItems();
    ItemAsset* asset = ItemAsset::Ins();
    ASSERT_NE(asset, nullptr);
    // The cast picks the overload that takes a kind pointer, as a bare nullptr could also match
    // the one that takes a name.
    EXPECT_TRUE(asset->FindByDefinition(static_cast<const ItemDefinition*>(nullptr)).empty());
    EXPECT_TRUE(asset->FindByDefinition("hero").empty());
    EXPECT_TRUE(asset->FindByDefinition(99).empty());

    // The list belongs to the test, so emptying it must leave the asset's own index with both
    // heroes.
    auto heroes = asset->FindByDefinition(root_->FindItem(1));
    heroes.clear();
    EXPECT_EQ(asset->FindByDefinition(1).size(), 2u);
    auto all = asset->Items();
    all.pop_back();
    EXPECT_EQ(asset->Items().size(), 3u);
    EXPECT_TRUE(asset->Validate().empty());
    // Asking for no kind or an unknown one is an ordinary miss and logs no error.
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(ItemAssetTest, FindWithFilterKeepsDetailsThatPassOrLackTheStat) {
    ItemAsset* asset = Load(R"({"items": [
        {"id": 1, "name": "Five", "definitionId": 1, "stats": [{"name": "Level", "value": {"m_IntValue": 5}}],
         "enums": [{"name": "Rare", "definitionId": 10}]},
        {"id": 2, "name": "None", "definitionId": 1},
        {"id": 3, "name": "Two", "definitionId": 1, "stats": [{"name": "Level", "value": {"m_IntValue": 2}}]},
        {"id": 4, "name": "Common", "definitionId": 1, "stats": [{"name": "Level", "value": {"m_IntValue": 3}}],
         "enums": [{"name": "Common", "definitionId": 10}]}]})");
    ASSERT_NE(asset, nullptr);
    ItemFilter filter;
    StatFilter level("Level");
    level.type = CompareType::GreaterOrEqual;
    level.value = StatValue(3);
    filter.AddStatFilter(level);
    // With Level >= 3, Five (5) and Common (3) pass, Two (2) fails, and None passes because it has
    // no Level to compare.
    EXPECT_EQ(Names(asset->FindWithFilter(root_->FindItem(1), filter)), (std::vector<std::string>{"Five", "None", "Common"}));

    EnumFilter rare(10);
    rare.value = "Rare";
    rare.matchType = MatchType::Or;
    filter.AddEnumFilter(rare);
    // Under Or, Common stays in the result although its rarity is not Rare.
    EXPECT_EQ(asset->FindWithFilter(root_->FindItem(1), filter).size(), 3u);
    // Changing the stored filter in place is enough for the next search. Must now excludes Common
    // for its other rarity, while None has no rarity value and still passes.
    filter.enumFilters.back().matchType = MatchType::Must;
    EXPECT_EQ(Names(asset->FindWithFilter(root_->FindItem(1), filter)), (std::vector<std::string>{"Five", "None"}));
}

TEST_F(ItemAssetTest, AddItemRefusesADetailWithoutAKindSoNoDetailIsHalfIndexed) {
    WriteItems();
    ItemAsset* asset = ItemAsset::Ins();
    ASSERT_NE(asset, nullptr);
    // Held by reference on purpose, so that the check after AddItem looks at the same list object
    // and not at a snapshot.
    const std::vector<const ItemDetail*>& heroes = asset->GetOrCreateList(*root_->FindItem(1));

    ItemDetail orphan;
    orphan.id = 77;
    orphan.name = "Ghost";
    // The root has no kind with this id, so AddItem has no index list to put the detail in. It
    // must refuse before touching the items, which is why the count stays at 3.
    orphan.definitionId = 9;
    EXPECT_FALSE(asset->AddItem(orphan));
    EXPECT_EQ(asset->items.size(), 3u);
    EXPECT_EQ(asset->Find(77), nullptr);
    EXPECT_TRUE(log_.Has(LogLevel::Error, R"(item (id 77, "Ghost") not added)"));

    ItemDetail mage(*root_->FindItem(1));
    mage.name = "Mage";
    EXPECT_TRUE(asset->AddItem(mage));
    // The index list held from before is the same list, refilled, not a stale one.
    EXPECT_EQ(Names(heroes), (std::vector<std::string>{"Knight", "Archer", "Mage"}));
    // The index points at the detail stored in the asset, not at the local mage that was passed
    // in.
    EXPECT_EQ(heroes.back(), asset->Find(mage.id));
}

TEST_F(ItemAssetTest, RemovalsKeepTheIndexInStepWithTheItems) {
    WriteItems();
    ItemAsset* asset = ItemAsset::Ins();
    ASSERT_NE(asset, nullptr);

    const ItemDetail copyOfKnight = *asset->Find(41);
    // Removal goes by identity, not by equal id or content: a copy of Knight is not in the list,
    // so nothing goes.
    asset->RemoveItem(copyOfKnight);
    EXPECT_EQ(asset->items.size(), 3u);
    asset->RemoveItem(*asset->Find(41));
    EXPECT_EQ(Names(asset->FindByDefinition(1)), (std::vector<std::string>{"Archer"}));

    // Archer is the one hero left here. Removing by kind drops it from the items and from the
    // index, and leaves the fragment of the other kind alone.
    asset->RemoveItemByDefinition(*root_->FindItem(1));
    EXPECT_EQ(Names(asset->Items()), (std::vector<std::string>{"Knight Fragment"}));
    // Nothing left pointing at removed details.
    EXPECT_TRUE(asset->FindByDefinition(1).empty());
}

TEST_F(ItemAssetTest, UpdateSortedListGroupsTheItemsByKind) {
    ItemAsset* asset = Load(R"({"items": [
        {"id": 1, "name": "A", "definitionId": 2}, {"id": 2, "name": "B", "definitionId": 1},
        {"id": 3, "name": "C", "definitionId": 2}]})");
    ASSERT_NE(asset, nullptr);
    asset->UpdateSortedList();
    // Kinds are not sorted by id: kind 2, to which the first item A belongs, stays ahead of kind
    // 1. Within a kind the old order holds, so A precedes C.
    EXPECT_EQ(Names(asset->Items()), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(Names(asset->FindByDefinition(2)), (std::vector<std::string>{"A", "C"}));
    asset->Clear();
    EXPECT_TRUE(asset->Items().empty());
    EXPECT_TRUE(asset->FindByDefinition(2).empty());
}

TEST_F(ItemAssetTest, ValidationNamesTheFileTheRecordAndTheField) {
    struct Case {
        const char* json;
        const char* line;
    };
    // Each record is shaped so that the expected problem is reported first. In the last case both
    // items refer to an item of the right kind, which leaves the repeated id as the first
    // complaint; it is reported on the second item, not the first.
    const Case cases[] = {
        {R"({"items": [{"id": 51, "name": "Knight Fragment", "definitionId": 2,
                        "refs": [{"name": "Hero", "itemDefinitionId": 1, "referenceId": 40}]}]})",
         R"(GameAssets/ItemAsset.json: items[0] (id 51, "Knight Fragment").refs[0].referenceId: the reference "Hero" points at no item (id 40))"},
        {R"({"items": [{"id": 51, "name": "Knight Fragment", "definitionId": 2}]})",
         R"(items[0] (id 51, "Knight Fragment").refs: no value for the reference "Hero")"},
        {R"({"items": [{"id": 51, "name": "Self", "definitionId": 2,
                        "refs": [{"name": "Hero", "itemDefinitionId": 1, "referenceId": 51}]}]})",
         R"(items[0] (id 51, "Self").refs[0].referenceId: the reference "Hero" points at "Self", an item of another kind)"},
        {R"({"items": [{"id": 1, "name": "A", "definitionId": 2,
                        "refs": [{"name": "Hero", "itemDefinitionId": 2, "referenceId": 1}]},
                       {"id": 1, "name": "B", "definitionId": 2,
                        "refs": [{"name": "Hero", "itemDefinitionId": 2, "referenceId": 1}]}]})",
         R"(items[1] (id 1, "B").id: the id is already used)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Cleared for each case, so a line left by an earlier one cannot satisfy the log check.
        log_.Clear();
        ItemAsset* asset = Load(c.json);
        ASSERT_NE(asset, nullptr);
        const std::vector<std::string> problems = asset->Validate();
        ASSERT_FALSE(problems.empty());
        // Searches for a part of the message, because some expected lines leave out the file name
        // in front.
        EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
        EXPECT_TRUE(log_.Has(LogLevel::Error, c.line));
    }
}

TEST_F(ItemAssetTest, ValidationChecksEveryColumnOfTheKind) {
    ItemAsset* asset = Load(R"({"items": [{"id": 41, "name": "Knight", "definitionId": 1,
        "stats": [{"name": "Level", "value": {"m_Type": "Float", "m_IntValue": 0}}],
        "attributes": [{"name": "Portrait", "value": {"type": "String"}}],
        "enums": [{"name": "Mythic", "definitionId": 10}, {"name": "Near", "definitionId": 12}]}]})");
    ASSERT_NE(asset, nullptr);
    const std::string at = R"(GameAssets/ItemAsset.json: items[0] (id 41, "Knight"))";
    // The whole list is compared, so a further problem or another order fails too: stats come
    // first, then attributes, then enums. Speed is reported as missing although the record never
    // mentions it, since the columns come from the kind.
    EXPECT_EQ(asset->Validate(), (std::vector<std::string>{
                                     at + R"(.stats: the stat "Level" holds a Float value but is of type Int)",
                                     at + R"(.stats: no value for the stat "Speed")",
                                     at + R"(.attributes: the attribute "Portrait" holds a String value but is of type Sprite)",
                                     at + R"(.enums[0].name: "Mythic" is not a value of the enumeration "Rarity")",
                                     at + R"(.enums[1].definitionId: no enumeration has the id 12)",
                                 }));
}

}  // namespace
}  // namespace gatehold
