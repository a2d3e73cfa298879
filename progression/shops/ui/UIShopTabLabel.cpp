/*
 * Lights the tab's mark when a free daily offer or a chest key is waiting. While enabled it
 * listens to the cash and coin balances, the inventory and the shops; a notification from them
 * runs the one full evaluation in OnNotify, which ignores what changed. The two findings are kept
 * apart for HaveFree and HaveKey, though the mark shows for either.
 */
#include "progression/shops/ui/UIShopTabLabel.h"

#include "framework/items/ChestKey.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "progression/CurrencyFacade.h"
#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"
#include "progression/shops/UserShop.h"
#include "progression/shops/ShopRank.h"

namespace gatehold {

void UIShopTabLabel::OnEnable() {
    UITabLabel::OnEnable();
    currencySub_.Subscribe(UserCurrency::Ins(), this, false, {Cash::kName, Coin::kName});
    inventorySub_.Subscribe(UserInventory::Ins(), this, false, {});
    shopSub_.Subscribe(UserShop::Ins(), this, false, {});
    // Evaluated once by hand, since the flags and the mark may be out of date after a spell
    // disabled; OnNotify uses neither argument, so null will do.
    OnNotify(nullptr, {});
}

void UIShopTabLabel::OnDisable() {
    Unsubscribe();
    UITabLabel::OnDisable();
}

void UIShopTabLabel::OnDestroy() {
    Unsubscribe();
    UITabLabel::OnDestroy();
}

void UIShopTabLabel::Unsubscribe() {
    currencySub_.Unsubscribe(this);
    inventorySub_.Unsubscribe(this);
    shopSub_.Unsubscribe(this);
}

void UIShopTabLabel::OnNotify(IObservable*, const Scopes&) {
    haveFree_ = false;
    haveKey_ = false;
    UserShop* block = UserShop::Ins();
    // The rank's offer now: after a promotion the tab already reads the new rank's shop.
    const int32_t dailyOffer = ShopRank::DailyOfferShopId(dailyOfferShopId);
    if (block && block->FindShop(dailyOffer))
        for (const ShopItem* item : block->FindByGroup(dailyOffer)) {
            const ShopItemDetail* detail = item ? item->Detail() : nullptr;
            if (detail && item->Quantity() > 0 && detail->price.value == 0) haveFree_ = true;
        }
    const UserInventory* inventory = UserInventory::Ins();
    // Keys count only for chests the chest shop is showing as cells; with no chest shop set,
    // haveKey_ stays false.
    if (const UIChestShop* chests = chestShop.Get(); chests && inventory)
        for (const UIShopItem* cell : chests->UIShopItems()) {
            const ShopItemDetail* detail = cell->Detail();
            const ChestKey* key = detail ? inventory->FindChestKey(detail->contentId) : nullptr;
            if (key && key->Amount() > 0) haveKey_ = true;
        }
    if (platform::GameObject* mark = notify.Get()) mark->SetActive(haveFree_ || haveKey_);
}

}  // namespace gatehold
