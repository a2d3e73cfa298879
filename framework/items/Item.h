#pragma once
// One owned item (a hero card, a card fragment, a map skin): how many the player has and the
// item's own saved stats. The inventory makes one per item detail, of the class named after the
// detail's kind (ItemClassRegistry).
#include <cstdint>
#include <map>
#include <string>

#include "framework/data/DataObject.h"
#include "framework/items/ItemDetail.h"
#include "framework/values/StatValue.h"
#include "framework/values/UnitApplyType.h"

namespace gatehold {

class UserInventory;

class Item : public DataObject<ItemDetail> {
public:
    GATEHOLD_SAVE_CLASS(Item)

    // For the save reader and the item factory, which fill the members in.
    Item() = default;
    // Init(detail).
    explicit Item(const ItemDetail& detail) { Item::Init(detail); }
    // A copy would share the inventory it marks.
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Never below 0.
    int64_t Amount() const { return amount; }
    // The kind of the item's detail; none when the detail or its kind is gone.
    const ItemDefinition* Definition() const;
    // The inventory this item belongs to; none for an item on its own.
    UserInventory* Inventory() const { return inventory_; }

    // A new id, the detail's id, the detail's initial amount, and the detail's value of every
    // stat that the kind marks savable (stats the item already holds are overwritten).
    void Init(const ItemDetail& detail) override;
    // ItemAsset::Find(detailId).
    const ItemDetail* GetDetail() const override;

    // amount = max(0, amount + value), saturating. Marks the inventory dirty, notifies its
    // observers with the detail id as the scope, then raises onItemAdded (value > 0) or
    // onItemRemoved (value < 0); a value of 0 raises neither.
    void AddAmount(int32_t value, UnitApplyType applyType);
    // amount = max(0, value); marks dirty and notifies as AddAmount does, raises no event.
    void SetAmount(int64_t value);

    // The saved stat of that name; std::out_of_range when the item holds none.
    const StatValue& GetStat(const std::string& name) const;
    // Stores the stat (adding it when new), marks dirty, notifies the detail id; the stored value.
    const StatValue& SetStat(const std::string& name, const StatValue& value);
    const std::map<std::string, StatValue>& Stats() const { return stats; }

    // The detail's attribute or reference value of that name; none when there is none.
    const AttributeDetail* Attr(const std::string& name) const;
    const ReferenceDetail* Reference(const std::string& name) const;

    template <class V>
    void Visit(V& v) {
        v("amount", amount);
        v("stats", stats);
        DataObject::Visit(v);
    }

protected:
    int64_t amount = 0;
    std::map<std::string, StatValue> stats;

private:
    friend class UserInventory;

    // The saved state of another item, when the inventory remakes an item as another class.
    void TakeSavedState(Item& other);
    void Changed();

    // Not saved: set by the inventory that holds the item.
    UserInventory* inventory_ = nullptr;
};

}  // namespace gatehold
