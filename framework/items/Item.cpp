/*
 * Keeps one owned item's amount and saved stats, and reports changes to the inventory that holds
 * it. AddAmount, SetAmount and SetStat write the member first and then call Changed, which marks
 * the inventory dirty before notifying its observers. Init and TakeSavedState write without
 * reporting. Kind, attributes and references are not stored here but read through the item's
 * detail, and come back null when that is gone.
 */
#include "framework/items/Item.h"

#include <algorithm>
#include <limits>

#include "framework/items/ItemAsset.h"
#include "framework/items/UserInventory.h"

namespace gatehold {

const ItemDefinition* Item::Definition() const {
    const ItemDetail* detail = Detail();
    return detail ? detail->Definition() : nullptr;
}

void Item::Init(const ItemDetail& detail) {
    DataObject::Init(detail);
    amount = std::max<int64_t>(0, detail.initAmount);
    const ItemDefinition* definition = detail.Definition();
    if (!definition) return;
    for (const StatDetail& row : detail.stats) {
        const StatDefinition* column = definition->FindStat(row.name);
        // A stat the kind no longer has, or does not mark savable, stays in the detail only, so
        // GetStat throws for it.
        if (column && column->savable) stats.insert_or_assign(row.name, row.value);
    }
}

const ItemDetail* Item::GetDetail() const {
    const ItemAsset* asset = ItemAsset::Ins();
    return asset ? asset->Find(detailId) : nullptr;
}

void Item::AddAmount(int32_t value, UnitApplyType applyType) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Compared by subtraction because amount + value could overflow; kMax - value cannot, as value
    // is positive here. With amount at kMax - 3 and value 5 the result is kMax; with 3 and -5 it
    // is 0.
    if (value > 0 && amount > kMax - value)
        amount = kMax;
    else
        amount = std::max<int64_t>(0, amount + value);
    Changed();
    if (!inventory_) return;
    if (value > 0 && inventory_->onItemAdded) inventory_->onItemAdded(*this, applyType);
    if (value < 0 && inventory_->onItemRemoved) inventory_->onItemRemoved(*this, applyType);
}

void Item::SetAmount(int64_t value) {
    amount = std::max<int64_t>(0, value);
    Changed();
}

const StatValue& Item::GetStat(const std::string& name) const {
    auto it = stats.find(name);
    if (it == stats.end()) throw std::out_of_range("The item " + std::to_string(detailId) + " has no stat \"" + name + "\"");
    return it->second;
}

const StatValue& Item::SetStat(const std::string& name, const StatValue& value) {
    const StatValue& stored = stats.insert_or_assign(name, value).first->second;
    Changed();
    return stored;
}

const AttributeDetail* Item::Attr(const std::string& name) const {
    const ItemDetail* detail = Detail();
    return detail ? detail->Attr(name) : nullptr;
}

const ReferenceDetail* Item::Reference(const std::string& name) const {
    const ItemDetail* detail = Detail();
    return detail ? detail->Reference(name) : nullptr;
}

// Leaves inventory_ untouched and reports nothing. The other item's stats are moved out, so it
// should not be read afterwards.
void Item::TakeSavedState(Item& other) {
    id = other.id;
    detailId = other.detailId;
    amount = other.amount;
    stats = std::move(other.stats);
}

void Item::Changed() {
    if (!inventory_) return;
    // Dirty first: an observer that throws cannot leave the change unsaved.
    inventory_->dirty = true;
    inventory_->Notify({std::to_string(detailId)});
}

}  // namespace gatehold
