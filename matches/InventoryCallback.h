#pragma once
#include "framework/values/UnitApplyType.h"
#include "platform/engine/Component.h"

namespace gatehold {

class Item;
class ChestKey;

// Mirrors hero cards (of owned heroes) and chest keys, changed one at a time, into the player's
// cloud document; bundles are written by whoever pays them. It takes the inventory's
// four hooks when created; until the cloud document exists its handlers have nothing to write to.
class InventoryCallback : public platform::Component {
    GATEHOLD_TYPE(InventoryCallback)
public:
    void OnItemChanged(Item& item, UnitApplyType type);
    void OnChestKeyChanged(ChestKey& key, UnitApplyType type);

protected:
    void OnCreated() override;
};

}  // namespace gatehold
