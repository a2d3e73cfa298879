// The shop page and the map-skin screen as a player goes through them with the program: a coin
// pack, the daily offer's free item, a chest opened with a held key, then a skin bought and
// chosen, which the next match is played on.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kNow = "2026-12-20T10:00:00Z";

// A balance of the top bar in a dump: "Coins" or "Diamonds"; -1 when the dump has none.
long long Balance(const std::string& dump, const std::string& currency) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("    " + currency + "\n      Icon: [^\n]*\n      Value: text \"([0-9,]+)\"")))
        return -1;
    std::string digits = m[1].str();
    std::erase(digits, ',');
    return std::stoll(digits);
}

// The lines of a dump from the first one naming `object` (e.g. "\"Cell 1\"" or "dialog MapSkins")
// to the next line at its depth or above; "" without one.
std::string Block(const std::string& dump, const std::string& object) {
    std::istringstream in(dump);
    std::string block;
    size_t depth = std::string::npos;
    for (std::string line; std::getline(in, line);) {
        const size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        if (depth == std::string::npos) {
            const std::string rest = line.substr(indent);
            if (rest.rfind(object, 0) == 0 && (rest.size() == object.size() || rest[object.size()] == ':' || rest[object.size()] == ' ')) {
                depth = indent;
                block = line + "\n";
            }
            continue;
        }
        if (indent <= depth) break;
        block += line + "\n";
    }
    return block;
}

class ShopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Enough to buy: 5000 coins and 200 diamonds at the start.
        content_.EditFile("GameAssets/GameDefinitionAsset.json", [](json& asset) {
            for (json& currency : asset["currencies"]) {
                if (currency["name"] == "Coin") currency["initialValue"] = 5000;
                if (currency["name"] == "Cash") currency["initialValue"] = 200;
            }
        });
        ASSERT_EQ(Run("type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\nframes 1\n").code, 0);
    }
    test::ProgramResult Run(const std::string& script) {
        const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
        test::Put(file, script);
        return test::Gatehold({"run", "--data", Data(), "--now", kNow, "--config", content_.Path().string(), "--script",
                               file.string()});
    }
    json Saved(const std::string& block) const {
        return json::parse(test::Gatehold({"save", "dump", block, "--data", Data()}).out, nullptr, false);
    }
    void Encode(const std::string& block, const json& value) {
        const fs::path edited = folder_ / (block + ".json");
        test::Put(edited, value.dump());
        ASSERT_EQ(test::Gatehold({"save", "encode", block, edited.string(), "--data", Data()}).code, 0);
    }
    std::string Data() const { return (folder_ / "data").string(); }

    test::TempFolder folder_;
    test::ShippedContentCopy content_;
    int scripts_ = 0;
};

constexpr const char* kShopScript = R"(# the free daily item waits: a tap on the tab glides the shop to the daily offer
tap Main/Pages/Labels/Shop
seconds 0.6
dump
tap Main/TopBar/Coins/Plus
seconds 0.6
tap Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/"Shop Coin"/Items/"Cell 1"/Purchase
frames 1
tap Main/Pages/Labels/Shop
seconds 0.6
tap Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/"Shop Daily"/Items/"Cell 1"/Purchase
frames 1
# sold out: a second tap gives nothing
tap Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/"Shop Daily"/Items/"Cell 1"/Purchase
frames 1
dump
# no free item left, a key held: the tab glides the shop to the chests, the oak chest third
tap Main/Pages/Labels/Shop
seconds 0.6
tap Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/"Shop Chest"/Items/"Cell 3"/Purchase
seconds 0.5
dump
tap ChestInfo/Panel/Buy
seconds 2
tap ChestReward/Panel/Ok
seconds 0.5
dump
tap Main/Pages/Labels/Battle
seconds 0.6
tap Main/Pages/Contents/Panel/Main/Skins
seconds 0.5
tap MapSkins/Panel/ForSale/List/"Dune Gate"/Buy
frames 1
tap MapSkins/Panel/Owned/List/"Dune Gate"/Select
frames 1
dump
tap MapSkins/Panel/Close
seconds 0.5
)";

TEST_F(ShopRunTest, ACoinPackTheFreeDailyItemAChestWithAKeyAndASkinTheNextMatchIsPlayedOn) {
    // One key of the oak chest, as a quest or a pack would have given it.
    json inventory = Saved("UserInventory");
    ASSERT_TRUE(inventory.is_object());
    inventory["chestKeys"] = json::array({{{"chestId", 1}, {"amount", 1}}});
    Encode("UserInventory", inventory);

    const test::ProgramResult r = Run(kShopScript);
    ASSERT_EQ(r.code, 0) << r.err << r.out.substr(0, 3000);
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 5u) << r.out;

    // The page as it opens: the daily offer with its countdown (drawn by the boot's first load of
    // the shops, two seconds of game time before), its free item marked, the tab's mark.
    const std::string daily = Block(dumps[0], "\"Shop Daily\"");
    EXPECT_NE(daily.find("Time: text \"23:59:58\""), std::string::npos) << daily;
    const std::string free = Block(daily, "\"Cell 1\"");
    EXPECT_NE(free.find("Amount: text \"Free\""), std::string::npos) << free;
    EXPECT_NE(free.find("Free: image"), std::string::npos) << free;
    EXPECT_NE(Block(dumps[0], "Labels").find("Mark: image"), std::string::npos) << dumps[0];
    const long long coins = Balance(dumps[0], "Coins"), diamonds = Balance(dumps[0], "Diamonds");
    ASSERT_EQ(diamonds, 200) << dumps[0];

    // 500 coins for 20 diamonds; the free item taken once: sold out, unmarked, nothing more given.
    EXPECT_EQ(Balance(dumps[1], "Diamonds"), 180) << dumps[1];
    const std::string taken = Block(Block(dumps[1], "\"Shop Daily\""), "\"Cell 1\"");
    EXPECT_NE(taken.find("SoldOut: image \"UI/Common/Panel\", text \"Sold out\""), std::string::npos) << taken;
    EXPECT_EQ(taken.find("Free: image"), std::string::npos) << taken;
    const long long afterFree = Balance(dumps[1], "Coins");
    EXPECT_TRUE(afterFree == coins + 500 || afterFree == coins + 550) << "the pack, and the free coins when they were the item";
    json shop = Saved("UserShop");
    int freeTaken = 0;
    for (const json& item : shop["datas"])
        if ((item["detailId"] == 3001 || item["detailId"] == 3002) && item["quantity"] == 0) ++freeTaken;
    EXPECT_EQ(freeTaken, 1) << shop.dump();

    // The chests by price amount (diamonds and coins alike), each chest's key marked; the oak
    // chest opens in buy mode priced with the key.
    const std::string chests = Block(dumps[2], "\"Shop Chest\"");
    size_t at = 0;
    for (const char* chest : {"Rune Chest", "Crown Chest", "Oak Chest", "Iron Chest"}) {
        const size_t found = chests.find(std::string("Name: text \"") + chest + "\"", at);
        EXPECT_NE(found, std::string::npos) << chest << "\n" << chests;
        at = found == std::string::npos ? at : found;
    }
    const std::string oak = Block(chests, "\"Cell 3\"");
    EXPECT_NE(oak.find("Key: image"), std::string::npos) << oak;
    EXPECT_NE(oak.find("Amount: text \"1/1\""), std::string::npos) << oak;
    EXPECT_NE(dumps[2].find("dialog ChestInfo (ChestInfoDialog)"), std::string::npos) << dumps[2];
    EXPECT_NE(Block(dumps[2], "dialog ChestInfo").find("text \"1/1\""), std::string::npos) << dumps[2];
    // The key went first: no coins were taken for the chest, and no key is left.
    EXPECT_GE(Balance(dumps[3], "Coins"), afterFree) << dumps[3];
    EXPECT_EQ(Saved("UserInventory")["chestKeys"][0]["amount"], 0);

    // Dune Gate bought for 2500 coins and chosen; it is no longer on sale.
    const std::string skins = Block(dumps[4], "dialog MapSkins");
    EXPECT_NE(Block(skins, "Current").find("Name: text \"Dune Gate\""), std::string::npos) << skins;
    EXPECT_NE(Block(skins, "Owned").find("\"Dune Gate\""), std::string::npos) << skins;
    EXPECT_EQ(Block(skins, "ForSale").find("Dune Gate"), std::string::npos) << skins;
    EXPECT_EQ(Balance(dumps[4], "Coins"), Balance(dumps[3], "Coins") - 2500) << dumps[4];

    const test::ProgramResult play = test::Gatehold(
        {"play", "pvp", "--seed", "3", "--autoplay", "--data", Data(), "--now", kNow, "--config", content_.Path().string()});
    ASSERT_EQ(play.code, 0) << play.err;
    EXPECT_NE(play.out.find("heroes in the deck, map Dune Gate"), std::string::npos) << play.out.substr(0, 3000);
}

// Only the default skin owned: no owned list. A skin granted otherwise is owned, not on sale. The
// removal goes back to the default skin and hides itself.
TEST_F(ShopRunTest, TheSkinScreenListsOwnedSkinsApartFromTheDefaultAndNeverSellsAnOwnedOne) {
    const std::string open = "tap Main/Pages/Contents/Panel/Main/Skins\nseconds 0.5\ndump\n";
    test::ProgramResult r = Run(open);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    std::string skins = Block(dumps[0], "dialog MapSkins");
    EXPECT_EQ(skins.find("Owned"), std::string::npos) << "only the default skin is owned\n" << skins;
    EXPECT_NE(Block(skins, "Current").find("Name: text \"Meadow Gate\""), std::string::npos) << skins;
    EXPECT_EQ(Block(skins, "Current").find("Remove"), std::string::npos) << "the default skin cannot be removed\n" << skins;
    EXPECT_NE(Block(skins, "ForSale").find("\"Glacier Gate\""), std::string::npos) << skins;

    // Glacier Gate granted outside the shop (a reward): owned, so no longer offered.
    json inventory = Saved("UserInventory");
    for (json& item : inventory["datas"])
        if (item["detailId"] == 303) item["amount"] = 1;
    Encode("UserInventory", inventory);
    r = Run(open + "tap MapSkins/Panel/Owned/List/\"Glacier Gate\"/Select\nframes 1\ndump\n" +
            "tap MapSkins/Panel/Current/Remove\nframes 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    skins = Block(dumps[0], "dialog MapSkins");
    EXPECT_NE(Block(skins, "Owned").find("\"Glacier Gate\""), std::string::npos) << skins;
    EXPECT_EQ(Block(skins, "ForSale").find("Glacier Gate"), std::string::npos) << "an owned skin is not sold\n" << skins;
    skins = Block(dumps[1], "dialog MapSkins");
    EXPECT_NE(Block(skins, "Current").find("Name: text \"Glacier Gate\""), std::string::npos) << skins;
    EXPECT_NE(Block(skins, "\"Glacier Gate\"").find("Select: image \"UI/Common/ButtonGreen\", button not interactable"),
              std::string::npos)
        << skins;
    skins = Block(dumps[2], "dialog MapSkins");
    EXPECT_NE(Block(skins, "Current").find("Name: text \"Meadow Gate\""), std::string::npos) << skins;
    EXPECT_EQ(Block(skins, "Current").find("Remove"), std::string::npos) << skins;
    EXPECT_EQ(Saved("UserSaveData")["currentMapSKin"], 301) << "the removal is saved";
}

}  // namespace
}  // namespace gatehold
