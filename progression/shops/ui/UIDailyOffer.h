#pragma once
// The daily offer: the rotating shop the player's rank names, with its countdown. It follows the
// rank: when the screen is enabled under another rank, that rank's shop is shown (built when
// due) and the previous one emptied; an offer found empty when shown (a shop emptied by an
// earlier switch and not yet due) is drawn anew, so the screen never shows an empty offer. A
// rewarded ad rerolls the offer (RefreshShop); a failed or skipped ad changes nothing.
//
// A purchase short of its price opens what makes it up (the coin exchange for coins, the package
// offer for diamonds). Each purchase counts the daily-offer quest action, writes the item's new
// quantity to the cloud and is reported; the purchase, what it unlocks and the quest count are
// one write.
#include <cstdint>

#include "framework/items/ItemDefinitionId.h"
#include "progression/shops/ui/UIShop.h"

namespace gatehold {

class UIDailyOffer : public UIShop {
    GATEHOLD_TYPE(UIDailyOffer)
public:
    // The item definition of hero cards, whose offers take their rarity's cell.
    ItemDefinitionId cardItemId;
    // The rank's daily-offer shop; -1 until the screen is created.
    int32_t dailyOfferShopId = -1;

    template <class V>
    void Visit(V& v) {
        UIShop::Visit(v);
        v("cardItemId", cardItemId);
    }

    void OnBuyItem(UIShopItem& cell) override;
    // The reroll: a rewarded ad, and a new offer only once the ad has paid.
    void RefreshShop();

protected:
    void OnCreated() override;
    void OnEnable() override;
    UIShopItem* GetCustomTemplate(const ShopItem& item) override;
    bool ApplyBuyChest(ShopItem& item) override;

private:
    void OnShopItemSelected(UIShopItem& cell);
    void OnBuyShopItem(UIShopItem& cell);
    void OnBoughtItem(ShopItem& shopItem, Item& item);
    void OnBoughtCurrency(ShopItem& shopItem, Currency& currency);
};

}  // namespace gatehold
