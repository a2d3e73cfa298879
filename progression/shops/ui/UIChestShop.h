#pragma once
// The chest shop: chests cheapest first. A press opens "ChestInfo" in buy mode with the contents
// of the player's rank; the dialog takes the price or a held key, and the offer stays as it is.
#include "progression/shops/ui/UIShop.h"

namespace gatehold {

class UIChestShop : public UIShop {
    GATEHOLD_TYPE(UIChestShop)
public:
    template <class V>
    void Visit(V& v) {
        UIShop::Visit(v);
    }

    void OnBuyItem(UIShopItem& cell) override;

protected:
    std::vector<ShopItem*> SortShopItems(std::vector<ShopItem*> items) override;
};

}  // namespace gatehold
