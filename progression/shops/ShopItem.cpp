/*
 * Finds an offered item's authored detail and counts purchases down from its stock.
 */
#include "progression/shops/ShopItem.h"

#include <string>

#include "progression/shops/ShopAsset.h"
#include "progression/shops/UserShop.h"

namespace gatehold {

const ShopItemDetail* ShopItem::GetDetail() const {
    const ShopAsset* asset = ShopAsset::Ins();
    return asset ? asset->FindItem(detailId) : nullptr;
}

bool ShopItem::OnBuy(int32_t amount) {
    if (amount < 1) return false;
    if (Unlimited()) return true;
    if (amount > quantity) return false;
    // With 3 left, buying 2 leaves 1, while 4 was refused above, so the subtraction cannot go
    // below 0.
    quantity -= amount;
    if (UserShop* block = UserShop::Ins()) {
        block->dirty = true;
        block->Notify({std::to_string(detailId)});
    }
    return true;
}

}  // namespace gatehold
