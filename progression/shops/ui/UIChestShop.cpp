/*
 * Lists chest offers by price and answers a press with a dialog instead of a purchase. Both are
 * overrides of steps of UIShop. Nothing is spent or counted here: the dialog receives the chest's
 * contents, the currency and the price.
 */
#include "progression/shops/ui/UIChestShop.h"

#include <algorithm>

#include "framework/items/UserCurrency.h"
#include "progression/ChestAsset.h"
#include "progression/chests/ChestInfoDialog.h"
#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"
#include "progression/shops/ShopRank.h"

namespace gatehold {

std::vector<ShopItem*> UIChestShop::SortShopItems(std::vector<ShopItem*> items) {
    // An item without a detail counts as price 0 and comes first: prices 300, none and 80 end up
    // as none, 80, 300.
    const auto price = [](const ShopItem* item) {
        const ShopItemDetail* detail = item ? item->Detail() : nullptr;
        return detail ? static_cast<int32_t>(detail->price.value) : 0;
    };
    // Stable, so equal prices keep the shop's order on every run.
    std::stable_sort(items.begin(), items.end(), [&](const ShopItem* a, const ShopItem* b) { return price(a) < price(b); });
    return items;
}

void UIChestShop::OnBuyItem(UIShopItem& cell) {
    const ShopItemDetail* detail = cell.Detail();
    if (!detail || detail->type != ShopItemType::Chest) return;
    const ChestAsset* chests = ChestAsset::Ins();
    const ChestDetail* chest = chests ? chests->Find(detail->contentId) : nullptr;
    UserCurrency* currencies = UserCurrency::Ins();
    Currency* currency = currencies ? currencies->Get(detail->price.currencyId) : nullptr;
    // Chest and currency are both dereferenced for the dialog, so a press does nothing when either
    // is not found.
    if (!chest || !currency) return;
    ChestInfoDialog::ShowAsBuy(ShopRank::ChestForRank(*chest), *currency, detail->price.value);
}

}  // namespace gatehold
