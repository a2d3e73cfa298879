/*
 * Works out the icon, UI template and purchase report of a shop item from its own fields and from
 * the content it delivers. The type decides which asset contentId is looked up in, and a missing
 * asset gives an empty reference instead of a failure.
 */
#include "progression/shops/ShopItemDetail.h"

#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ItemAsset.h"
#include "progression/ChestAsset.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

SpriteRef ShopItemDetail::Icon() const {
    // An authored icon wins before the type is looked at, so it also serves an All item.
    if (icon) return icon;
    switch (type) {
        case ShopItemType::Currency: {
            const GameDefinitionAsset* asset = GameDefinitionAsset::Ins();
            const CurrencyDefinition* currency = asset ? asset->FindCurrency(contentId) : nullptr;
            return currency ? currency->icon : SpriteRef{};
        }
        case ShopItemType::Item: {
            const ItemAsset* asset = ItemAsset::Ins();
            const ItemDetail* item = asset ? asset->Find(contentId) : nullptr;
            return item ? item->icon : SpriteRef{};
        }
        case ShopItemType::Chest: {
            const ChestAsset* asset = ChestAsset::Ins();
            const ChestDetail* chest = asset ? asset->Find(contentId) : nullptr;
            return chest ? chest->icon : SpriteRef{};
        }
        default:
            return {};
    }
}

TemplateRef ShopItemDetail::ItemTemplate() const {
    // For a currency or a chest, contentId belongs to another asset and could match an unrelated
    // item here.
    if (type != ShopItemType::Item) return {};
    const ItemAsset* asset = ItemAsset::Ins();
    const ItemDetail* item = asset ? asset->Find(contentId) : nullptr;
    return item ? item->uiTemplate : TemplateRef{};
}

ShopItemReport ShopItemDetail::Report() const {
    return {trackingId, name, static_cast<int32_t>(price.value), contentValue, slot};
}

}  // namespace gatehold
