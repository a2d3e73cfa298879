#pragma once
// The keys the player holds for one chest, kept in the inventory.
#include <cstdint>

#include "framework/values/UnitApplyType.h"

namespace gatehold {

class UserInventory;

class ChestKey {
public:
    // For the save reader, which fills the members in.
    ChestKey() = default;
    explicit ChestKey(int32_t id) : chestId(id) {}
    // A copy would share the inventory it marks.
    ChestKey(const ChestKey&) = delete;
    ChestKey& operator=(const ChestKey&) = delete;

    int32_t ChestId() const { return chestId; }
    // Never below 0.
    int32_t Amount() const { return amount; }

    // amount = max(0, amount + value), saturating. Marks the inventory dirty, notifies its
    // observers with the chest id as the scope, then raises onChestKeyAdded (value > 0) or
    // onChestKeyRemoved (value < 0); a value of 0 raises neither.
    void AddAmount(int32_t value, UnitApplyType applyType);
    // amount = max(0, value); marks dirty and notifies as AddAmount does, raises no event.
    void SetAmount(int32_t value);

    template <class V>
    void Visit(V& v) {
        v("chestId", chestId);
        v("amount", amount);
    }

private:
    friend class UserInventory;

    void Changed();

    int32_t chestId = 0;
    int32_t amount = 0;
    // Not saved: set by the inventory that holds the key record.
    UserInventory* inventory_ = nullptr;
};

}  // namespace gatehold
