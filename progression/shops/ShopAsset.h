#pragma once
// Every shop of the game and every item a shop can offer, grouped by the item's shop.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/definitions/BaseGroupAsset.h"
#include "progression/shops/ShopDetail.h"
#include "progression/shops/ShopItemDetail.h"

namespace gatehold {

class ShopAsset : public BaseGroupAsset<ShopAsset, ShopItemDetail, ShopDetail> {
    GATEHOLD_ASSET(ShopAsset)
public:
    // Every item, in asset order.
    const std::vector<ShopItemDetail>& Items() const { return datas; }
    // Every shop, in authored order.
    const std::vector<ShopDetail>& Shops() const { return groups; }

    int32_t GetGroupId(const ShopItemDetail& item) const override { return item.shopId; }

    // None when there is none.
    const ShopDetail* FindShop(int32_t shopDetailId) const { return FindGroup(shopDetailId); }
    // The first shop made from that definition; none when there is none.
    const ShopDetail* FindShop(const ShopDefinition& definition) const;
    const ShopItemDetail* FindItem(int32_t detailId) const { return Find(detailId); }

    // Authoring.
    bool AddItem(const ShopItemDetail& item) { return Add(item); }
    void RemoveItem(const ShopItemDetail& item) { Remove(item); }
    void AddShop(const ShopDetail& shop) { AddGroup(shop); }
    void RemoveShop(const ShopDetail& shop) { RemoveGroup(shop.id); }
    void RemoveShop(const ShopDefinition& definition);

    // Besides the generic checks: shops whose definition is gone, rotating periods under a
    // minute, items delivering nothing that exists, contents below 1, quantities below -1,
    // prices below 0 or in no currency, and rank rows naming a shop that does not exist.
    std::vector<std::string> Validate() const override;
};

}  // namespace gatehold
