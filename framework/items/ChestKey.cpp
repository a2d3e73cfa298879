/*
 * Changes a key count and reports it to the inventory that holds the record. The amount is stored
 * before anyone is told, so observers and hooks read the new count.
 */
#include "framework/items/ChestKey.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/items/UserInventory.h"

namespace gatehold {

void ChestKey::AddAmount(int32_t value, UnitApplyType applyType) {
    // Summed in 64 bits so the addition cannot overflow before the clamp: 5 keys plus -8 gives -3,
    // stored as 0.
    const int64_t sum = static_cast<int64_t>(amount) + value;
    amount = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    Changed();
    if (!inventory_) return;
    if (value > 0 && inventory_->onChestKeyAdded) inventory_->onChestKeyAdded(*this, applyType);
    if (value < 0 && inventory_->onChestKeyRemoved) inventory_->onChestKeyRemoved(*this, applyType);
}

void ChestKey::SetAmount(int32_t value) {
    amount = std::max(0, value);
    Changed();
}

void ChestKey::Changed() {
    if (!inventory_) return;
    // Dirty first: an observer that throws cannot leave the change unsaved.
    inventory_->dirty = true;
    inventory_->Notify({std::to_string(chestId)});
}

}  // namespace gatehold
