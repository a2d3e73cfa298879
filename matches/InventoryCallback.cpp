/*
 * Subscribes to the inventory's add and remove hooks and passes single-unit changes on to
 * FireStore. One item handler serves gains and losses alike, because it sends the current amount
 * and not a difference. Items pass a type filter and an ownership check first; chest keys need
 * only the single-unit check.
 */
#include "matches/InventoryCallback.h"

#include "framework/items/CardFragment.h"
#include "framework/items/ChestKey.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "matches/FireStore.h"
#include "platform/Log.h"

namespace gatehold {

void InventoryCallback::OnCreated() {
    UserInventory* inventory = UserInventory::Ins();
    if (!inventory) return;
    // The hooks outlive this call, so they hold a Ref and test it before use instead of capturing
    // a bare this.
    platform::Ref<InventoryCallback> self(this);
    auto onItem = [self](Item& item, UnitApplyType t) {
        if (self) self->OnItemChanged(item, t);
    };
    inventory->onItemAdded = onItem;
    inventory->onItemRemoved = onItem;
    inventory->onChestKeyAdded = [self](ChestKey& key, UnitApplyType t) {
        platform::Log::Info("OnChestKeyAdded");
        if (self) self->OnChestKeyChanged(key, t);
    };
    inventory->onChestKeyRemoved = [self](ChestKey& key, UnitApplyType t) {
        if (self) self->OnChestKeyChanged(key, t);
    };
}

void InventoryCallback::OnItemChanged(Item& item, UnitApplyType type) {
    if (type != UnitApplyType::Single) return;
    const auto* fragment = dynamic_cast<const CardFragment*>(&item);
    if (!fragment) return;
    UserInventory* inventory = UserInventory::Ins();
    // The card names its hero through the "Hero" reference; a missing inventory, reference or hero
    // leaves the pointer null and ends in the return below.
    const ReferenceDetail* reference = fragment->Reference("Hero");
    const Hero* hero = inventory && reference ? inventory->Find<Hero>(reference->referenceId) : nullptr;
    // As the document's card list is built: a card of a hero not owned is not listed, so that a
    // restore cannot unlock the hero through it.
    if (!hero || hero->Amount() <= 0) return;
    FireStore::UpdateHeroCard(fragment->DetailId(), hero->Class(), fragment->Amount());
}

void InventoryCallback::OnChestKeyChanged(ChestKey& key, UnitApplyType type) {
    if (type != UnitApplyType::Single) return;
    FireStore::UpdateKey(key.ChestId(), key.Amount());
}

}  // namespace gatehold
