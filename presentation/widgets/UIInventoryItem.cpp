#include "presentation/widgets/UIInventoryItem.h"

#include <string>

#include "framework/items/Item.h"
#include "framework/items/UserInventory.h"

namespace gatehold {

void UIInventoryItem::SetData(Item* item) {
    // A cell reused for another item must stop hearing the one it showed.
    subscription_.Unsubscribe(this);
    item_ = item;
    if (!item_) return;
    if (IsActiveAndEnabled())
        Follow();
    else
        Refresh();
}

void UIInventoryItem::OnEnable() {
    if (item_) Follow();
}

void UIInventoryItem::OnDisable() { subscription_.Unsubscribe(this); }

void UIInventoryItem::OnDestroy() { subscription_.Unsubscribe(this); }

// The item announces changes of its amount under its detail id; the subscription fills the cell.
void UIInventoryItem::Follow() {
    subscription_.Subscribe(UserInventory::Ins(), this, false, {std::to_string(item_->DetailId())});
    if (!subscription_.Active()) Refresh();
}

void UIInventoryItem::OnNotify(IObservable*, const Scopes&) { Refresh(); }

void UIInventoryItem::Refresh() {
    if (!item_) return;
    const ItemDetail* detail = item_->Detail();
    if (icon && detail) icon->sprite = detail->icon.path;
    if (nameText && detail) nameText->SetText(detail->name);
    if (amountText) amountText->SetText(std::to_string(item_->Amount()));
}

}  // namespace gatehold
