#include "matches/InventoryCallback.h"

#include "framework/items/UserInventory.h"

namespace gatehold {

void InventoryCallback::OnCreated() {
    UserInventory* inventory = UserInventory::Ins();
    if (!inventory) return;
    platform::Ref<InventoryCallback> self(this);
    auto onItem = [self](Item& item, UnitApplyType t) {
        if (self) self->OnItemChanged(item, t);
    };
    auto onKey = [self](ChestKey& key, UnitApplyType t) {
        if (self) self->OnChestKeyChanged(key, t);
    };
    inventory->onItemAdded = onItem;
    inventory->onItemRemoved = onItem;
    inventory->onChestKeyAdded = onKey;
    inventory->onChestKeyRemoved = onKey;
}

void InventoryCallback::OnItemChanged(Item&, UnitApplyType) {}
void InventoryCallback::OnChestKeyChanged(ChestKey&, UnitApplyType) {}

}  // namespace gatehold
