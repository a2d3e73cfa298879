// The shipped shops and what the content check refuses in a shop row.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"

namespace gatehold::app {
namespace {

using nlohmann::json;

// Checks the shop content from two sides. The first two tests damage a copy of the shipped content
// and expect the check to exit with 1 and an error text that names the place. The last test leaves
// the content as it is and walks from the ranks to the shops they name and on to the rows of those
// shops. Content is reached through callbacks on parsed JSON, and Check() then judges the copy as
// it stands on disk.
TEST(ShopContentTest, ABrokenShopRowFailsNamingFileRecordAndField) {
    struct Case {
        const char* what;
        const char* asset;
        // Gets the parsed asset by reference and changes it in place.
        std::function<void(json&)> breakIt;
        // Looked for as a part of the error text, so a case may leave out the row index where it
        // finds its row by searching.
        const char* expected;
    };
    // Item 0 of the shipped asset is the coin shop's first pack; group 2 is a daily offer.
    const Case cases[] = {
        {"a currency that does not exist", "ShopAsset", [](json& s) { s["datas"][0]["contentId"] = 99; },
         "datas[0] (id 1001, \"500 Coins\").contentId: no entry of GameAssets/GameDefinitionAsset.json currencies"},
        {"a chest that does not exist", "ShopAsset",
         [](json& s) {
             // Takes the first chest row wherever it stands; the loop variable must be a
             // reference, or only a copy would be spoiled.
             for (json& item : s["datas"])
                 if (item["type"] == "Chest") {
                     item["contentId"] = 77;
                     break;
                 }
         },
         "contentId: no entry of GameAssets/ChestAsset.json chests has the id 77"},
        {"an item that does not exist", "ShopAsset",
         [](json& s) {
             // The row's type decides where contentId is looked up: chests for a Chest row, items
             // for an Item row.
             for (json& item : s["datas"])
                 if (item["type"] == "Item") {
                     item["contentId"] = 9999;
                     break;
                 }
         },
         "contentId: no entry of GameAssets/ItemAsset.json items has the id 9999"},
        {"an item delivering nothing", "ShopAsset", [](json& s) { s["datas"][0]["contentValue"] = 0; }, "contentValue: 0"},
        {"a quantity below unlimited", "ShopAsset", [](json& s) { s["datas"][0]["quantity"] = -2; }, "quantity: -2"},
        {"a negative price", "ShopAsset", [](json& s) { s["datas"][0]["price"]["value"] = -5; }, "price.value: -5"},
        {"a price in no currency", "ShopAsset", [](json& s) { s["datas"][0]["price"]["currencyId"] = 42; },
         "price.currencyId: no currency"},
        {"a rotation under a minute", "ShopAsset", [](json& s) { s["groups"][2]["refreshConfig"]["period"] = 0; },
         "refreshConfig.period: 0 minutes"},
        {"a shop of no definition", "ShopAsset", [](json& s) { s["groups"][0]["definitionId"] = 50; },
         "groups[0] (id 10, \"Coin Shop\").definitionId"},
        {"a rank naming no shop", "GameConfig", [](json& c) { c["rankConfigs"][3]["shopId"] = 555; },
         "GameAssets/GameConfig.json: rankConfigs[3]"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps the damage apart: on a shared one, the contentId 99 of
        // the first case would still be reported in the later ones.
        test::ShippedContentCopy copy;
        copy.Edit(c.asset, c.breakIt);
        auto r = copy.Check();
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ": " << r.err;
    }
}

TEST(ShopContentTest, AScreenOrTabNamingNoShopFailsNamingLayoutPathAndField) {
    test::ShippedContentCopy copy;
    copy.EditLayout("Views/MainView.json", [](json& main) {
        // The ids 91, 92 and 93 differ so that each message can be tied to its own component.
        test::LayoutComponent(main, "UIChestShop")["shopId"]["id"] = 91;
        test::LayoutComponent(main, "UIShopTabLabel")["dailyOfferShopId"]["id"] = 92;
    });
    copy.EditLayout("Dialogs/MapSkinsDialog.json",
                    [](json& dialog) { test::LayoutComponent(dialog, "UIMapSkinInventory")["mapSkinShop"]["id"] = 93; });
    // One check has to report all three bad references, over two layouts, so it may not stop at
    // the first.
    const test::ProgramResult r = copy.Check();
    EXPECT_EQ(r.code, 1) << r.out;
    for (const char* expected : {
             "Prefabs/UI/Views/MainView.json: MainView/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/Shop Chest: "
             "UIChestShop.shopId 91 names no shop of GameAssets/ShopAsset.json: it would offer nothing",
             ": UIShopTabLabel.dailyOfferShopId 92 names no shop of GameAssets/ShopAsset.json",
             "Prefabs/UI/Dialogs/MapSkinsDialog.json: MapSkinsDialog: UIMapSkinInventory.mapSkinShop 93 names no shop",
         })
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
    EXPECT_EQ(r.err.find("UICoinShop"), std::string::npos) << "the coin shop is untouched\n" << r.err;
}

TEST(ShopContentTest, EveryRankHasADailyOfferOfItsOwnThatRotatesDaily) {
    test::ShippedContentCopy copy;
    json shops;
    json config;
    // Edit serves as a reader here: the callbacks copy the JSON out and change nothing.
    copy.Edit("ShopAsset", [&](json& s) { shops = s; });
    copy.Edit("GameConfig", [&](json& c) { config = c; });
    int32_t last = -1;
    for (const json& rank : config["rankConfigs"]) {
        const int32_t shopId = rank["shopId"];
        // Only neighbours are compared: shops 31, 32, 31 in a row would pass.
        EXPECT_NE(shopId, last) << "neighbouring ranks differ";
        last = shopId;
        // Points into shops itself, which works because the loop below binds each group by
        // reference.
        const json* shop = nullptr;
        for (const json& group : shops["groups"])
            if (group["id"] == shopId) shop = &group;
        // Must be an ASSERT, since the pointer is dereferenced next.
        ASSERT_NE(shop, nullptr) << shopId;
        EXPECT_TRUE((*shop)["refreshConfig"]["enabled"].get<bool>());
        // The period counts minutes: 24 * 60 = 1440.
        EXPECT_EQ((*shop)["refreshConfig"]["period"], 1440);
        int free = 0;
        for (const json& item : shops["datas"])
            if (item["shopId"] == shopId && item["price"]["value"] == 0) ++free;
        EXPECT_GE(free, 1) << shopId << " has a free item";
    }
}

}  // namespace
}  // namespace gatehold::app
