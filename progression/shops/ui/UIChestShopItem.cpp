/*
 * Lays a held chest key over an ordinary shop cell. The base class fills the cell first, then a
 * key count above 0 replaces the price and makes the button pressable. A second subscription, to
 * the inventory, runs beside the base's and ends with it.
 */
#include "progression/shops/ui/UIChestShopItem.h"

#include "framework/items/ChestKey.h"
#include "framework/items/UserInventory.h"
#include "progression/ChestAsset.h"
#include "progression/chests/ChestPrice.h"
#include "progression/shops/ShopItemDetail.h"

namespace gatehold {

int32_t UIChestShopItem::HeldKeys() const {
    const ShopItemDetail* detail = Detail();
    if (!detail || detail->type != ShopItemType::Chest) return 0;
    const UserInventory* inventory = UserInventory::Ins();
    const ChestKey* key = inventory ? inventory->FindChestKey(detail->contentId) : nullptr;
    return key && key->Amount() > 0 ? key->Amount() : 0;
}

void UIChestShopItem::Subscribe() {
    const ShopItemDetail* detail = Detail();
    // The scope is the id of the chest, not of the shop item: an offer of chest 12 listens to
    // "12".
    if (detail && detail->type == ShopItemType::Chest)
        inventorySub_.Subscribe(UserInventory::Ins(), this, false, {std::to_string(detail->contentId)});
    UIShopItem::Subscribe();
}

void UIChestShopItem::Unsubscribe() {
    inventorySub_.Unsubscribe(this);
    UIShopItem::Unsubscribe();
}

void UIChestShopItem::UpdateUI() {
    // The base has to draw first, or it could overwrite the key. With no key left its drawing
    // stands.
    UIShopItem::UpdateUI();
    const int32_t keys = HeldKeys();
    if (keys > 0) {
        // The detail needs no test here: HeldKeys is above 0 only with a chest bound.
        const ShopItemDetail* detail = Detail();
        const ChestAsset* chests = ChestAsset::Ins();
        const ChestDetail* chest = chests ? chests->Find(detail->contentId) : nullptr;
        // Three held keys read "3/1".
        if (UIPrice* tag = price.Get()) ChestPrice::ShowKey(*tag, chest ? chest->keyIcon.path : "", std::to_string(keys) + "/1");
        // A held key opens the chest whatever the balance.
        if (platform::Button* button = buyButton.Get()) button->interactable = true;
    }
    // Set outside the branch, so the mark also goes off.
    if (platform::GameObject* mark = notify.Get()) mark->SetActive(keys > 0);
}

}  // namespace gatehold
