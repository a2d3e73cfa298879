/*
 * Writes small chest JSON into a temporary folder, loads it and checks what lookup, validation and
 * load errors give back. Two kinds of bad data are kept apart: a row that parses but refers to
 * nothing leaves the asset loaded and shows up in Validate, while a value that cannot be parsed
 * makes the load itself return null and sets LastFailure. The last test leaves the temporary data
 * aside and checks the shipped chests against the rank overrides, which may replace a chest's
 * contents but not its identity or looks.
 */
#include "progression/ChestAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "platform/Random.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"
#include "progression/ChestId.h"

namespace gatehold {
namespace {

class ChestAssetTest : public ::testing::Test {
protected:
    // Defines the only ids a chest row can name here: currency 1, item 51 and random table 401.
    // Other ids in the tests' rows are dangling on purpose.
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "GameAssets");
        platform::Resources::SetConfigRoot(folder_.Path().string());
        test::Put(folder_ / "GameAssets/GameDefinitionAsset.json",
                  R"({"currencies": [{"id": 1, "name": "Coin"}], "items": [{"id": 1, "name": "Card Fragment"}]})");
        test::Put(folder_ / "GameAssets/ItemAsset.json", R"({"items": [{"id": 51, "name": "Shard", "definitionId": 1}]})");
        test::Put(folder_ / "GameAssets/GameSettingAsset.json",
                  R"({"itemRandoms": [{"id": 401, "name": "Shards", "randoms": [{"itemId": 51}]}]})");
    }
    // Replaces the chest file and reloads before handing out the instance, so the result reflects
    // this JSON. It is null when the JSON fails to load, so tests check it before use.
    const ChestAsset* Load(const std::string& json) {
        test::Put(folder_ / "GameAssets/ChestAsset.json", json);
        ChestAsset::Reload();
        return ChestAsset::Ins();
    }

    // GoogleTest builds a new fixture object per test, so one test's files are not left for the
    // next.
    test::TempFolder folder_;
};

TEST_F(ChestAssetTest, FindTakesTheFirstChestWithTheId) {
    const ChestAsset* asset = Load(R"({"chests": [
        {"id": 3, "name": "A", "currencies": [{"contentId": 1}]},
        {"id": 4, "name": "B", "currencies": [{"contentId": 1}]},
        {"id": 3, "name": "C", "currencies": [{"contentId": 1}]}]})");
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->Find(3), nullptr);
    EXPECT_EQ(asset->Find(3)->name, "A");
    EXPECT_EQ(asset->Find(4)->name, "B");
    EXPECT_EQ(asset->Find(5), nullptr);
    // Only the later entry is reported, by its index 2, since the id and name alone would not tell
    // which of the two rows with id 3 is shadowed.
    EXPECT_EQ(asset->Validate(), (std::vector<std::string>{
                                     "GameAssets/ChestAsset.json: chests[2] (id 3, \"C\").id: the id is already used by an "
                                     "earlier entry of chests"}));
}

TEST_F(ChestAssetTest, ValidateNamesEveryRowThatNamesNothing) {
    // The type decides where a contentId is looked up: 51 and 52 are sought among the items, 401
    // and 402 among the random tables. Valid rows sit between the bad ones, so the reported
    // indexes 1, 1 and 3 must count them too.
    const ChestAsset* asset = Load(R"({"chests": [
        {"id": 1, "name": "Oak",
         "currencies": [{"contentId": 1}, {"contentId": 9}],
         "items": [{"contentId": 51}, {"contentId": 52}, {"contentId": 401, "type": "Random"},
                   {"contentId": 402, "type": "Random"}]},
        {"id": 2, "name": "Hollow"}]})");
    ASSERT_NE(asset, nullptr);
    // The whole list is compared, so the order is fixed as well: chest by chest, currencies before
    // items.
    EXPECT_EQ(asset->Validate(),
              (std::vector<std::string>{
                  "GameAssets/ChestAsset.json: chests[0] (id 1, \"Oak\").currencies[1].contentId: no currency has the id 9",
                  "GameAssets/ChestAsset.json: chests[0] (id 1, \"Oak\").items[1].contentId: no item has the id 52",
                  "GameAssets/ChestAsset.json: chests[0] (id 1, \"Oak\").items[3].contentId: no random item table has the id 402",
                  "GameAssets/ChestAsset.json: chests[1] (id 2, \"Hollow\"): the chest grants nothing",
              }));
}

TEST_F(ChestAssetTest, AMistypedRowFailsTheLoadNamingItsField) {
    // One bad enum value discards the whole asset, not just its row.
    EXPECT_EQ(Load(R"({"chests": [{"id": 1, "items": [{"contentId": 51, "type": "Chance"}]}]})"), nullptr);
    EXPECT_EQ(ChestAsset::LastFailure(), "GameAssets/ChestAsset.json.chests[0].items[0].type: unknown value \"Chance\"");
}

TEST(ChestRecords, ANamedChestShowsItsNameAndAChestIdIsAnInt) {
    const ChestDetail chest("Oak Chest");
    EXPECT_EQ(chest.displayName, "Oak Chest");
    EXPECT_TRUE(chest.currencies.empty());
    EXPECT_TRUE(chest.items.empty());
    EXPECT_EQ(chest.trackingId, "");

    // Both conversions are implicit, so the test stops compiling if either becomes explicit.
    const ChestId id = 12;
    const int32_t back = id;
    EXPECT_EQ(back, 12);
    EXPECT_EQ(id.ToString(), "12");
}

// The shipped chests and the rank table's overrides of them.
TEST(ShippedChests, TheRankOverridesNameShippedChestsAndKeepTheirLooks) {
    const ChestAsset* chests = ChestAsset::Ins();
    const GameConfig* config = GameConfig::Ins();
    ASSERT_TRUE(chests && config);
    EXPECT_GE(chests->chests.size(), 4u);
    EXPECT_TRUE(chests->Validate().empty());
    int overrides = 0;
    for (const RankConfig& rank : config->rankConfigs)
        for (const ChestOverrideConfig& row : rank.chestConfigs) {
            ++overrides;
            const ChestDetail* chest = chests->Find(row.chestId);
            ASSERT_NE(chest, nullptr) << rank.name << " overrides chest " << row.chestId;
            if (rank.FindChestOverride(row.chestId) != &row) continue;  // a later row of the same chest is never used
            // A copy of the shared generator's state. Comparing the next number of two copies
            // shows whether the override advanced it, without the check itself drawing from the
            // shared generator.
            const platform::Random before = platform::Random::Default();
            const ChestDetail copy = rank.OverrideChestContent(*chest);
            platform::Random after = platform::Random::Default();
            EXPECT_EQ(platform::Random(before).NextUInt64(), after.NextUInt64()) << "the override draws nothing";
            EXPECT_EQ(copy.id, chest->id);
            EXPECT_EQ(copy.displayName, chest->displayName);
            EXPECT_EQ(copy.icon, chest->icon);
            EXPECT_EQ(copy.keyIcon, chest->keyIcon);
            EXPECT_EQ(copy.trackingId, chest->trackingId);
            // From here the copy is measured against the override row, not the chest: the contents
            // are replaced, not added to.
            EXPECT_EQ(copy.currencies.size(), row.currencies.size());
            EXPECT_EQ(copy.items.size(), row.items.size());
        }
    // Without an override row the loops would check nothing and still pass.
    EXPECT_GE(overrides, 1);
}

}  // namespace
}  // namespace gatehold
