// The shipped chests as the chest dialogs need them: an analytics id each, opening pictures for
// all but one (which shows the default pair), and the texts the dialogs set.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/FileSystem.h"
#include "progression/chests/ChestInfoDialog.h"

namespace gatehold {
namespace {

// Reads a file below the config directory. If it cannot be read, the check fails here and the text
// "null" is parsed instead, so the caller gets a JSON null and the empty optional is never
// dereferenced.
nlohmann::json Shipped(const std::string& file) {
    const auto text = platform::FileSystem::ReadFile(std::filesystem::path(GATEHOLD_CONFIG_DIR) / file);
    EXPECT_TRUE(text) << file;
    return nlohmann::json::parse(text.value_or("null"));
}

TEST(ShippedChestContent, EveryChestHasATrackingIdAndAllButOneTheirOwnOpeningPictures) {
    const nlohmann::json chests = Shipped("GameAssets/ChestAsset.json")["chests"];
    // Collected before the picture rows are read, so that each row can be checked against a chest
    // that exists.
    std::set<int> ids;
    for (const auto& chest : chests) {
        ids.insert(chest["id"].get<int>());
        EXPECT_FALSE(chest.value("trackingId", "").empty()) << chest["name"];
    }
    const nlohmann::json layout = Shipped("Prefabs/UI/Dialogs/OpenChestAnimDialog.json");
    // Stays null when no component has the wanted type, and the is_object assertion then ends the
    // test before its fields are read.
    nlohmann::json opening;
    for (const auto& component : layout["components"])
        if (component.value("type", "") == "OpenChestAnimDialog") opening = component;
    ASSERT_TRUE(opening.is_object());
    EXPECT_FALSE(opening.value("defaultChestClose", "").empty());
    EXPECT_FALSE(opening.value("defaultChestOpen", "").empty());
    std::set<int> pictured;
    for (const auto& row : opening["chestAnims"]) {
        const int id = row["chestId"]["id"].get<int>();
        EXPECT_TRUE(ids.count(id)) << id;
        EXPECT_TRUE(pictured.insert(id).second) << "one row per chest: " << id;
        EXPECT_FALSE(row.value("closeImage", "").empty());
        EXPECT_FALSE(row.value("openImage", "").empty());
    }
    // The rows were shown above to name known chests without repeats, so the sizes alone settle
    // it: with 5 chest ids, exactly 4 rows pass.
    EXPECT_EQ(pictured.size() + 1, ids.size()) << "every chest but one";
}

TEST(ShippedChestContent, TheTextsTheChestDialogSetsExist) {
    // Only the English table is checked.
    const nlohmann::json english = Shipped("Localization.json")["English"];
    for (const char* key : {ChestInfoDialog::kBuyKey, ChestInfoDialog::kOpenKey})
        EXPECT_TRUE(english.contains(key)) << key;
}

}  // namespace
}  // namespace gatehold
