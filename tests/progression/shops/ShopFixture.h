/*
 * Builds shop rows as JSON text and puts them before the code under test. The row helpers paste
 * their arguments into raw strings, Join() strings the rows together, and WriteShops() writes them
 * as one asset file and reloads it. The player's UserShop block is separate state, so tests follow
 * WriteShops() with Wipe() or Restart() before they look at an offer. Offer() reads that block,
 * while SetLocal() moves the fixture's clock and Local() gives times to compare with.
 */
#pragma once
// Shops written for one test: items and shops as JSON rows, the shop asset reloaded from them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "progression/shops/ShopAsset.h"
#include "progression/shops/UserShop.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold::test {

inline constexpr int32_t kShopCoin = 1;
inline constexpr int32_t kShopCash = 2;

// Item() pays out currency 1 and charges currency 2, so the ids here must stay in step with it.
// The starting balances enter the tests' sums: 50 cash less a price of 10 leaves 40.
inline const char* kShopDefinitions = R"({
  "currencies": [
    {"id": 1, "name": "Coin", "type": "Soft", "initialValue": 100},
    {"id": 2, "name": "Cash", "type": "Hard", "initialValue": 50}
  ],
  "shops": [{"id": 1, "name": "Coins", "type": "Currency"}]
})";

// An item delivering `coins` coins for `cash` diamonds; `extra` holds further members, comma first.
inline std::string Item(int id, int shop, const std::string& extra = "", int quantity = 1, int coins = 100, int cash = 10) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Item )" + std::to_string(id) + R"(", "shopId": )" +
           std::to_string(shop) + R"(, "type": "Currency", "contentId": 1, "contentValue": )" + std::to_string(coins) +
           R"(, "quantity": )" + std::to_string(quantity) + R"(, "price": {"currencyId": 2, "value": )" +
           std::to_string(cash) + "}" + extra + "}";
}
inline std::string AlwaysOne(int id, int shop) { return Item(id, shop, R"(, "kind": "AlwaysOne")"); }
inline std::string InSlot(int id, int shop, int slot) { return Item(id, shop, R"(, "slot": )" + std::to_string(slot)); }

// `period` counts minutes: 1440 puts the next refresh a day after the build.
inline std::string Rotating(int id, const std::string& type, int maxSlot, int period, const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Shop )" + std::to_string(id) +
           R"(", "definitionId": 1, "type": ")" + type + R"(", "refreshConfig": {"enabled": true, "maxSlot": )" +
           std::to_string(maxSlot) + R"(, "period": )" + std::to_string(period) + "}" + extra + "}";
}
// Without an enabled refreshConfig the shop never falls due by the clock.
inline std::string Permanent(int id, const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Shop )" + std::to_string(id) + R"(", "definitionId": 1)" +
           extra + "}";
}

// An empty list gives empty text, so the file still holds a valid `[]`.
inline std::string Join(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : ",") + row;
    return text;
}

class ShopFixture : public UserBlockFixture {
protected:
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteDefinitions(kShopDefinitions);
    }

    void WriteShops(const std::vector<std::string>& items, const std::vector<std::string>& shops) {
        test::Put(config_ / "GameAssets/ShopAsset.json", R"({"datas": [)" + Join(items) + R"(], "groups": [)" + Join(shops) + "]}");
        // The file has to be written first, as Reload() takes in what stands there.
        ShopAsset::Reload();
    }

    static std::vector<int32_t> Offer(int32_t shopId) {
        std::vector<int32_t> ids;
        for (const ShopItem* item : UserShop::Ins()->FindByGroup(shopId)) ids.push_back(item->DetailId());
        return ids;
    }

    // Local wall time on the fixture's day, 2026-03-14, or `days` later.
    void SetLocal(int hour, int minute, int second = 0, int days = 0) {
        clock_->Set(platform::DateTime(2026, 3, 14, hour, minute, second, platform::DateTimeKind::Local).AddDays(days));
    }
    static platform::DateTime Local(int hour, int minute, int days = 0) {
        return platform::DateTime(2026, 3, 14, hour, minute, 0, platform::DateTimeKind::Local).AddDays(days);
    }
};

}  // namespace gatehold::test
