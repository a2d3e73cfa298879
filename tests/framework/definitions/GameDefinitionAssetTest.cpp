/*
 * Checks loading, look-up and validation of the game definitions. A test writes JSON into the
 * fixture's asset folder, lets the singleton load it, and then asks the asset or the captured log.
 * Loading adds default currencies where there are none and logs the problems that Validate
 * returns. An asset with such problems still loads, while a field of the wrong type leaves no
 * asset at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/DefinitionAssetFolder.h"
#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {
namespace {

using platform::LogLevel;

class GameDefinitionAssetTest : public test::DefinitionAssetFolder {
protected:
    // Writes the file before the first Ins() of the test, which is the call that loads it. There
    // is no Reload here, so a second call in one test would answer the asset that is already
    // loaded.
    GameDefinitionAsset& Load(const std::string& json) {
        Write("GameDefinitionAsset", json);
        GameDefinitionAsset* asset = GameDefinitionAsset::Ins();
        EXPECT_NE(asset, nullptr);
        return *asset;
    }
};

TEST_F(GameDefinitionAssetTest, AnAssetWithoutCurrenciesGainsCashThenCoin) {
    GameDefinitionAsset& asset = Load("{}");
    ASSERT_EQ(asset.currencies.size(), 2u);
    EXPECT_EQ(asset.currencies[0].name, "Cash");
    EXPECT_EQ(asset.currencies[0].type, CurrencyType::Hard);
    EXPECT_EQ(asset.currencies[1].name, "Coin");
    EXPECT_EQ(asset.currencies[1].type, CurrencyType::Soft);
    EXPECT_EQ(asset.currencies[1].numericType, NumericType::Number);
    EXPECT_EQ(asset.currencies[1].initialValue, 0);
    // The two added entries need distinct ids, or validation would report the second as a
    // duplicate.
    EXPECT_NE(asset.currencies[0].id, asset.currencies[1].id);
    // The schema's own set-up ran too.
    EXPECT_NE(asset.userData.FindStat("Level"), nullptr);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(GameDefinitionAssetTest, AnAssetWithACurrencyGainsNothing) {
    // One entry is enough to keep the defaults out: neither Cash nor Coin is added beside Gem.
    GameDefinitionAsset& asset = Load(R"({"currencies": [{"id": 4, "name": "Gem"}]})");
    ASSERT_EQ(asset.currencies.size(), 1u);
    EXPECT_EQ(asset.currencies[0].name, "Gem");
}

TEST_F(GameDefinitionAssetTest, LookupsTakeTheFirstEntryWithThatIdOrExactNameAndNoneOtherwise) {
    // Ids repeat between kinds, as item 1 and currency 1 do here, so a look-up must search its own
    // list alone. Names are matched exactly: case and a trailing space both count.
    GameDefinitionAsset& asset = Load(R"({
      "currencies": [{"id": 1, "name": "Cash"}, {"id": 2, "name": "Coin", "type": "Soft"},
                     {"id": 3, "name": "CardBox", "type": "Soft"}],
      "items": [{"id": 1, "name": "Hero"}, {"id": 2, "name": "Card Fragment"}],
      "shops": [{"id": 5, "name": "Cards", "type": "Currency"}],
      "actions": [{"id": 6, "name": "Win"}],
      "enums": [{"id": 10, "name": "Rarity", "stringList": ["Common"]}]
    })");
    EXPECT_EQ(asset.FindItem(2), &asset.items[1]);
    EXPECT_EQ(asset.FindItem("Hero"), &asset.items[0]);
    EXPECT_EQ(asset.FindItem("hero"), nullptr);
    EXPECT_EQ(asset.FindItem("Hero "), nullptr);
    EXPECT_EQ(asset.FindItem(3), nullptr);
    EXPECT_EQ(asset.FindCurrency(2), &asset.currencies[1]);
    EXPECT_EQ(asset.FindCurrency(9), nullptr);
    EXPECT_EQ(asset.FindCurrencyByName("CardBox"), &asset.currencies[2]);
    EXPECT_EQ(asset.FindCurrencyByName("coin"), nullptr);
    EXPECT_EQ(asset.FindShop(5), &asset.shops[0]);
    EXPECT_EQ(asset.FindShop("Cards"), &asset.shops[0]);
    EXPECT_EQ(asset.FindShop("cards"), nullptr);
    EXPECT_EQ(asset.FindAction(6), &asset.actions[0]);
    EXPECT_EQ(asset.FindAction(5), nullptr);
    EXPECT_EQ(asset.FindEnum(10), &asset.enums[0]);
    // Id 1 exists as a currency and as an item but not as an enumeration.
    EXPECT_EQ(asset.FindEnum(1), nullptr);

    const auto soft = asset.FindCurrenciesByType(CurrencyType::Soft);
    // The result holds pointers into the asset's own list, in list order. Cash has no type in the
    // JSON and is left out.
    EXPECT_EQ(soft, (std::vector<const CurrencyDefinition*>{&asset.currencies[1], &asset.currencies[2]}));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(GameDefinitionAssetTest, DuplicateKeysLeaveTheFirstEntryFoundAndAreReported) {
    GameDefinitionAsset& asset = Load(R"({"currencies": [{"id": 1, "name": "Coin"}, {"id": 1, "name": "Coin"}]})");
    EXPECT_EQ(asset.FindCurrency(1), &asset.currencies[0]);
    EXPECT_EQ(asset.FindCurrencyByName("Coin"), &asset.currencies[0]);
    // The second entry repeats both the id and the name, and each repeat gives its own error.
    EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

TEST_F(GameDefinitionAssetTest, ValidationNamesTheFileTheRecordAndTheField) {
    struct Case {
        const char* json;
        const char* line;
    };
    // Each text breaks one rule, so exactly one problem is expected. A line gives the path to the
    // record with its index, id and name, then the field. Some lines leave out the file name,
    // which works because they are matched as substrings.
    const Case cases[] = {
        {R"({"items": [{"id": 1, "name": "Hero"}, {"id": 1, "name": "Skin"}]})",
         R"(GameAssets/GameDefinitionAsset.json: items[1] (id 1, "Skin").id: the id is already used)"},
        {R"({"items": [{"id": 1, "name": "Hero"}, {"id": 2, "name": "Hero"}]})",
         R"(GameAssets/GameDefinitionAsset.json: items[1] (id 2, "Hero").name: the name is already used)"},
        {R"({"items": [{"id": 1, "name": "Hero", "enumDefinitionIds": [10]}]})",
         R"(GameAssets/GameDefinitionAsset.json: items[0] (id 1, "Hero").enumDefinitionIds[0]: no enumeration has the id 10)"},
        {R"({"items": [{"id": 2, "name": "Card Fragment", "refs": [{"id": 3, "name": "Hero", "itemDefinitionId": 1}]}]})",
         R"(GameAssets/GameDefinitionAsset.json: items[0] (id 2, "Card Fragment").refs[0] (id 3, "Hero").itemDefinitionId: no item definition has the id 1)"},
        {R"({"items": [{"id": 1, "name": "Hero", "stats": [{"id": 4, "name": "Speed", "type": "Float"}]}]})",
         R"(items[0] (id 1, "Hero").stats[0] (id 4, "Speed").initValue: holds an Int value but the stat is of type Float)"},
        {R"({"userData": {"stats": [{"id": 4, "name": "Gold", "safe": true, "type": "Float",
                                     "initValue": {"m_Type": "Float", "m_IntValue": 0}}]}})",
         R"(userData.stats[0] (id 4, "Gold").safe: a safe stat must be of type Int)"},
        {R"({"userData": {"attributes": [{"id": 4, "name": "Name"}, {"id": 5, "name": "Name"}]}})",
         R"(userData.attributes[1] (id 5, "Name").name: the name is already used)"},
        {R"({"shops": [{"id": 5, "name": "Heroes", "type": "Item", "itemDefinitionId": 8}]})",
         R"(shops[0] (id 5, "Heroes").itemDefinitionId: no item definition has the id 8)"},
        {R"({"actions": [{"id": 6, "name": "Win", "paramTypes": ["Currency"]}]})",
         R"(actions[0] (id 6, "Win").paramTypes: holds 1 entries instead of 3)"},
        {R"({"currencies": [{"id": 1, "name": "Coin", "type": 7}]})",
         R"(currencies[0] (id 1, "Coin").type: unknown currency type 7)"},
        {R"({"enums": [{"id": 10, "name": "Rarity"}]})",
         R"(enums[0] (id 10, "Rarity").stringList: the enumeration has no values)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log_.Clear();
        Write("GameDefinitionAsset", c.json);
        // The asset of the previous case is still loaded, so the new file is read only through
        // Reload.
        GameDefinitionAsset::Reload();
        ASSERT_NE(GameDefinitionAsset::Ins(), nullptr);
        // Validate can be called again after loading and returns the problems without logging
        // them, which the error count of 1 below relies on.
        const std::vector<std::string> problems = GameDefinitionAsset::Ins()->Validate();
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
        // Init logged the same line, once.
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log_.Has(LogLevel::Error, c.line));
    }
}

TEST_F(GameDefinitionAssetTest, TheSampleDefinitionsAreClean) {
    // The sample files must be written before the first Ins(), which loads them.
    WriteRoot();
    ASSERT_NE(GameDefinitionAsset::Ins(), nullptr);
    EXPECT_TRUE(GameDefinitionAsset::Ins()->Validate().empty());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(GameDefinitionAssetTest, AMistypedFieldFailsTheLoadNamingFileAndMember) {
    Write("GameDefinitionAsset", R"({"currencies": [{"id": 1, "name": "Coin", "initialValue": "lots"}]})");
    // A type mismatch stops the load, so there is no asset to validate. The log has the path down
    // to the member, with the index of the list entry.
    EXPECT_EQ(GameDefinitionAsset::Ins(), nullptr);
    EXPECT_TRUE(log_.Has(LogLevel::Error, "GameAssets/GameDefinitionAsset.json.currencies[0].initialValue"));
}

}  // namespace
}  // namespace gatehold
