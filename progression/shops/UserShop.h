#pragma once
// The player's shops: each shop's record (its next rotation) and the items it offers now, with
// the purchases left. A permanent shop always lists each of its items; a rotating one draws a
// new offer when it is due and a screen asks, or when forced.
//
// Observer scopes: a shop's id as decimal text after a rebuild or a purchase in it; an item's
// detail id as decimal text when its quantity falls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/BaseUserDataGroup.h"
#include "platform/Random.h"
#include "progression/shops/Shop.h"
#include "progression/shops/ShopDetail.h"
#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"

namespace gatehold {

class ChestDetail;

// What a purchase came to; only Done changed anything.
enum class ShopPurchase { Done, NotOnOffer, SoldOut, NoContent, NoCurrency, TooExpensive };

class UserShop : public BaseUserDataGroup<UserShop, ShopItem, ShopItemDetail, Shop, ShopDetail> {
    GATEHOLD_BLOCK(UserShop)
public:
    // One listener (the cloud mirror); raised after every rebuild.
    std::function<void(Shop&)> onShopRefresh;
    // Set when the block was made new in this run: its first load builds every rotating shop.
    bool firstLaunch = false;

    void OnInit() override;
    void OnLoad() override;
    std::vector<std::string> MissingAssets() const override;

    // Takes the shop's record (made when missing) and, when it is due or `force` is set, draws
    // a new offer and restarts its period. NullReferenceError "Shop Detail is Null in Active
    // Shop!" for no detail.
    void ActiveShop(const ShopDetail* shopDetail, bool force);
    // The same by id, marking the block dirty; false, logged with verboseLog, for an id no shop
    // of the asset has.
    bool ActiveShop(int32_t shopId, bool force);
    // Empties the shop's offer (its record and refresh time stay); false, logged with
    // verboseLog, for an id the block holds no shop of.
    bool DeactiveShop(int32_t shopId);
    // Adds an item the cloud restore brings; its shop must be held (NullReferenceError
    // otherwise, changing nothing).
    ShopItem* AddShopItem(std::unique_ptr<ShopItem> item);

    // None for an id the block holds no shop of.
    Shop* FindShop(int32_t shopId) const;

    // Buys the offered item of that detail once: the price is spent, the purchase counted and
    // the content delivered (a currency added, an item added to the inventory, a chest opened
    // `contentValue` times), all in one write. Anything else than Done changes nothing. `chest`,
    // when given, is opened in place of the asset's chest (a screen's rank contents).
    static ShopPurchase Buy(int32_t itemDetailId, const ChestDetail* chest = nullptr);
    // Why a purchase would be refused; Done when it would go through.
    static ShopPurchase CanBuy(int32_t itemDetailId);

    template <class V>
    void Visit(V& v) {
        BaseUserDataGroup::Visit(v);
    }

protected:
    bool AutoAddDetailInGroup(const ShopDetail& shop) const override {
        return !shop.refreshConfig.enabled && shop.activeOnLoad;
    }
    std::unique_ptr<ShopItem> CreateNew(const ShopItemDetail& detail) override {
        return std::make_unique<ShopItem>(detail, NewItemId());
    }
    const ShopItemDetail* FindDetail(int32_t detailId) const override;
    std::vector<const ShopItemDetail*> Details() const override;
    std::vector<const ShopItemDetail*> DetailsByGroup(int32_t shopId) const override;
    std::unique_ptr<Shop> CreateNewGroup(const ShopDetail& shop) override { return std::make_unique<Shop>(shop); }
    const ShopDetail* FindGroupDetail(int32_t shopId) const override;
    const ShopDetail* FindGroupDetail(const ShopItemDetail& item) const override;
    std::vector<const ShopDetail*> GroupDetails() const override;

private:
    // The details of a new offer, in offer order.
    std::vector<const ShopItemDetail*> DrawOffer(const ShopDetail& shop) const;
    // New items' ids come from a stream of the block's own, for the reason the draws have one.
    int32_t NewItemId();

    platform::Random idStream_;
    bool idStreamSeeded_ = false;
};

}  // namespace gatehold
