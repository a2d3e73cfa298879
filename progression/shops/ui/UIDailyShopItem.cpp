/*
 * Refreshes the cell as the base does, then lights the mark for an offer priced 0 with stock left
 * and clears it otherwise.
 */
#include "progression/shops/ui/UIDailyShopItem.h"

#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"

namespace gatehold {

void UIDailyShopItem::UpdateUI() {
    UIShopItem::UpdateUI();
    const ShopItem* item = GetShopItem();
    const ShopItemDetail* detail = item ? item->Detail() : nullptr;
    if (platform::GameObject* mark = notify.Get()) mark->SetActive(detail && !item->SoldOut() && detail->price.value == 0);
}

}  // namespace gatehold
