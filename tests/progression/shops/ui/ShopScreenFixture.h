/*
 * Prepares definitions, shops, ranks and ads for a player, then builds live shop screens on top of
 * them. SetUp() extends the definitions already on disk, writes the shop and rank files and
 * reloads both assets, all before a test opens a screen. Screen() composes a layout as JSON,
 * registers it as a prefab and instantiates it, which yields the component a test works with.
 * CellOf() and Offer() read what that screen shows, while Quantity() and Balance() read the
 * player's data behind it, so a test can compare the two.
 */
#pragma once
// What the shop screen tests share: the chest dialogs' player (coins 11 at 100, cash 12 at 0, the
// Knight and its fragment 7, the chests Oak 1, Iron 2 and Warden Cache 5) with a trophy count, a
// shop asset of a mixed shop, a chest shop, a coin shop and two rotating daily offers, two rank
// rows naming those offers (the first overriding the oak chest's contents), the ads service, and
// shop screens built from a small layout of their own.
#include <string>

#include <nlohmann/json.hpp>

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/UserCurrency.h"
#include "platform/engine/Resources.h"
#include "progression/shops/ShopAsset.h"
#include "progression/shops/UserShop.h"
#include "progression/shops/ui/UIShop.h"
#include "services/AdsManager.h"
#include "tests/progression/rewards/RewardDialogFixture.h"
#include "tests/services/ads/AdsStandIn.h"

namespace gatehold::test {

// Mixed shop 10: 101 five cash for 40 coins (once), 102 two Knight fragments for nothing (once),
// 103 an oak chest for 30 coins (unlimited), 104 one cash for 500 coins (once).
inline constexpr int32_t kMixedShop = 10;
// These ids must match the `groups` rows written in SetUp(). In the chest shop the oak chest costs
// 20 cash, which a player starting at 0 cannot pay until a test raises the balance.
inline constexpr int32_t kChestShop = 20;
inline constexpr int32_t kCoinShop = 30;
inline constexpr int32_t kRankOneOffer = 31;
inline constexpr int32_t kRankTwoOffer = 32;

class ShopScreenFixture : public RewardDialogFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the definitions file has to be in place before it is
        // read and extended here.
        RewardDialogFixture::SetUp();
        const std::string path = (config_ / "GameAssets/GameDefinitionAsset.json").string();
        nlohmann::json definitions = nlohmann::json::parse(ReadFile(path));
        // Appended to the parsed definitions, so the stats already there stay.
        definitions["userData"]["stats"].push_back(
            {{"id", 24}, {"name", "Trophy"}, {"type", "Int"}, {"initValue", {{"m_Type", "Int"}, {"m_IntValue", 0}}}});
        // This replaces the whole list. The `definitionId` 1 of the shops below refers to this
        // row, and under it shop 10 holds currencies, an item and a chest side by side.
        definitions["shops"] = nlohmann::json::parse(R"([{"id": 1, "name": "Everything", "type": "All"}])");
        WriteDefinitions(definitions.dump());
        // maxSlot 0 sets no limit, so shop 10 keeps its four items in asset order even through a
        // forced rebuild. Offers 31 and 32 have two items for two slots, the AlwaysOne one in
        // front, so each gives the same offer on any draw: 3101 then 3102, or 3201 then 3202.
        // Their period of 60 makes them due an hour after a build.
        Put(config_ / "GameAssets/ShopAsset.json", R"({"groups": [
            {"id": 10, "name": "Mixed", "definitionId": 1, "refreshConfig": {"maxSlot": 0}},
            {"id": 20, "name": "Chests", "definitionId": 1},
            {"id": 30, "name": "Coins", "definitionId": 1},
            {"id": 31, "name": "Offer One", "definitionId": 1, "refreshConfig": {"enabled": true, "maxSlot": 2, "period": 60}},
            {"id": 32, "name": "Offer Two", "definitionId": 1, "refreshConfig": {"enabled": true, "maxSlot": 2, "period": 60}}],
          "datas": [
            {"id": 101, "name": "Cash Pack", "shopId": 10, "type": "Currency", "contentId": 12, "contentValue": 5, "quantity": 1,
             "price": {"currencyId": 11, "value": 40}},
            {"id": 102, "name": "Free Fragments", "shopId": 10, "type": "Item", "contentId": 7, "contentValue": 2, "quantity": 1,
             "price": {"currencyId": 11, "value": 0}},
            {"id": 103, "name": "Oak", "shopId": 10, "type": "Chest", "contentId": 1, "contentValue": 1, "quantity": -1,
             "price": {"currencyId": 11, "value": 30}},
            {"id": 104, "name": "Dear Cash", "shopId": 10, "type": "Currency", "contentId": 12, "contentValue": 1, "quantity": 1,
             "price": {"currencyId": 11, "value": 500}},
            {"id": 201, "name": "Iron", "shopId": 20, "type": "Chest", "contentId": 2, "quantity": -1, "price": {"currencyId": 11, "value": 80}},
            {"id": 202, "name": "Oak", "shopId": 20, "type": "Chest", "contentId": 1, "quantity": -1, "price": {"currencyId": 12, "value": 20}},
            {"id": 203, "name": "Warden", "shopId": 20, "type": "Chest", "contentId": 5, "quantity": -1, "price": {"currencyId": 11, "value": 50}},
            {"id": 301, "name": "Coin Pack", "shopId": 30, "type": "Currency", "contentId": 11, "contentValue": 100, "quantity": -1,
             "price": {"currencyId": 12, "value": 15}, "trackingId": "coin_pack"},
            {"id": 3101, "name": "Free Coins One", "shopId": 31, "type": "Currency", "contentId": 11, "contentValue": 10,
             "kind": "AlwaysOne", "slot": 1, "price": {"currencyId": 11, "value": 0}},
            {"id": 3102, "name": "Fragment One", "shopId": 31, "type": "Item", "contentId": 7, "quantity": 3, "slot": 2,
             "price": {"currencyId": 11, "value": 40}},
            {"id": 3201, "name": "Free Coins Two", "shopId": 32, "type": "Currency", "contentId": 11, "contentValue": 20,
             "kind": "AlwaysOne", "slot": 1, "price": {"currencyId": 11, "value": 0}},
            {"id": 3202, "name": "Cash Two", "shopId": 32, "type": "Currency", "contentId": 12, "contentValue": 3, "slot": 2,
             "price": {"currencyId": 12, "value": 30}}]})");
        ShopAsset::Reload();
        // Equal `min` and `max` fix the drawn amount at 999 coins, so a test can name the exact
        // sum.
        Put(config_ / "GameAssets/GameConfig.json", R"({"rankConfigs": [
            {"id": 1, "rank": 1, "trophy": 0, "shopId": 31, "chestConfigs": [
                {"name": "Rank Oak", "chestId": 1, "currencies": [{"contentId": 11, "amount": {"min": 999, "max": 999}}]}]},
            {"id": 2, "rank": 2, "trophy": 100, "shopId": 32}]})");
        GameConfig::Reload();
        UseShippedAdsSettings(config_.Path());
        AdsManager::Ins()->InitAds();
    }

    static void SetTrophy(int32_t trophies) { UserProperty::SetTrophy(StatValue(trophies)); }
    static Currency& Balance(int32_t id) { return *UserCurrency::Ins()->Get(id); }
    static void SetBalance(int32_t id, double value) { Balance(id).SetValue(value, true); }

    // A shop screen of component `type` on shop `shopId`, its cells of `cellType` (a cell variant
    // gets a mark "Mark"), under the UI root. `extra` adds members to the screen's component.
    template <class T>
    T* Screen(const std::string& type, int32_t shopId, const std::string& cellType = "UIShopItem", bool selectable = false,
              const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json screen = {{"type", type}, {"shopId", {{"id", shopId}}}, {"container", "Items"}, {"refreshTimeText", "Time"}};
        // Merged after the defaults, so `extra` can also replace one of them, such as `container`.
        screen.update(extra);
        // The paths start below the screen's root. `price` and `buyButton` name the same object,
        // as Buy carries both the UIPrice and the Button.
        nlohmann::json cell = {{"type", cellType}, {"icon", "Items/Cell/Icon"}, {"nameText", "Items/Cell/Name"},
                               {"valueText", "Items/Cell/Value"}, {"price", "Items/Cell/Buy"}, {"buyButton", "Items/Cell/Buy"},
                               {"outStockNode", "Items/Cell/SoldOut"}, {"selectable", selectable}, {"nativeSize", false}};
        if (cellType != "UIShopItem") cell["notify"] = "Items/Cell/Mark";
        // SoldOut and Mark start inactive, so finding one active means it was switched on after
        // the layout was built.
        nlohmann::json layout = nlohmann::json::parse(R"({"name": "Shop", "components": [{"type": "RectTransform"}],
          "children": [
            {"name": "Time", "components": [{"type": "Text"}]},
            {"name": "Items", "components": [{"type": "RectTransform"}], "children": [
              {"name": "Cell", "components": [{"type": "RectTransform"}], "children": [
                {"name": "Icon", "components": [{"type": "Image"}]},
                {"name": "Name", "components": [{"type": "Text"}]},
                {"name": "Value", "components": [{"type": "Text"}]},
                {"name": "Buy", "components": [{"type": "Image"}, {"type": "Button"},
                  {"type": "UIPrice", "icon": "Items/Cell/Buy/Icon", "priceText": "Items/Cell/Buy/Amount"}],
                 "children": [{"name": "Icon", "components": [{"type": "Image"}]},
                              {"name": "Amount", "components": [{"type": "Text"}]}]},
                {"name": "SoldOut", "active": false, "components": [{"type": "Text", "text": "Sold out"}]},
                {"name": "Mark", "active": false, "components": [{"type": "Image"}]}]}]}]})");
        layout["components"].push_back(screen);
        // Found by position: children[1] is Items and its children[0] is Cell. Reordering the
        // layout text above would attach the cell component to the wrong object.
        layout["children"][1]["children"][0]["components"].push_back(cell);
        // A new number for each call, Test/Shop1 then Test/Shop2, lets one test build several
        // screens without sharing a prefab name.
        const std::string resource = "Test/Shop" + std::to_string(++screens_);
        // The layout is captured by copy because the callback can outlast this function and its
        // locals.
        platform::Resources::RegisterPrefab(resource, [layout](platform::GameObject& root) {
            platform::FillObjectFromData(root, layout, "shop.json");
        });
        platform::GameObject* object = platform::Resources::Instantiate(resource, nullptr);
        // One frame runs before the component is handed out, so a test sees the screen after its
        // first update.
        Frame();
        return object ? object->GetComponent<T>() : nullptr;
    }

    // The shown cell of the offer with that detail id; none without one.
    static UIShopItem* CellOf(const UIShop& shop, int32_t detailId) {
        for (UIShopItem* cell : shop.UIShopItems())
            if (cell->DetailId() == detailId) return cell;
        return nullptr;
    }
    // The shown cells' detail ids, in order.
    static std::vector<int32_t> Offer(const UIShop& shop) {
        std::vector<int32_t> ids;
        for (UIShopItem* cell : shop.UIShopItems()) ids.push_back(cell->DetailId());
        return ids;
    }
    static int32_t Quantity(int32_t detailId) {
        const ShopItem* item = UserShop::Ins()->Find(detailId);
        // -100 marks an item not on offer, apart from -1 for unlimited stock and 0 for sold out.
        return item ? item->Quantity() : -100;
    }

private:
    int screens_ = 0;
};

}  // namespace gatehold::test
