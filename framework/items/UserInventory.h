#pragma once
// The block of everything the player owns as items: one Item per item detail of the item asset,
// grouped by item kind, each of the class named after its kind (Hero, CardFragment, MapSkin),
// plus the keys held for each chest. Every load gives each new item detail its item, with the
// detail's initial amount, and drops the items whose detail is gone; the others keep their
// amounts.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/data/BaseUserDataList.h"
#include "framework/items/ChestKey.h"
#include "framework/items/Item.h"
#include "framework/items/ItemClassRegistry.h"
#include "framework/items/ItemDefinition.h"
#include "framework/items/ItemDetail.h"
#include "framework/values/StatValue.h"
#include "framework/values/UnitApplyType.h"

namespace gatehold {

class UserInventory : public BaseUserDataList<UserInventory, Item, ItemDetail, ItemDefinition> {
    GATEHOLD_BLOCK(UserInventory)
public:
    // Single listeners, replaced by assignment; raised after the change has been notified.
    std::function<void(Item&, UnitApplyType)> onItemAdded;
    std::function<void(Item&, UnitApplyType)> onItemRemoved;
    std::function<void(ChestKey&, UnitApplyType)> onChestKeyAdded;
    std::function<void(ChestKey&, UnitApplyType)> onChestKeyRemoved;

    // The item classes must be known before the store reads a save into the block.
    UserInventory() { ItemClassRegistry::EnsureBuiltIns(); }

    // Every item, in order of creation.
    const std::vector<std::unique_ptr<Item>>& Items() const { return Datas(); }
    // Every key record, in order of creation.
    const std::vector<std::unique_ptr<ChestKey>>& ChestKeys() const { return chestKeys; }

    // The item of that detail id when it is a T; none otherwise.
    template <class T>
    T* Find(int32_t detailId) const {
        static_assert(std::is_base_of_v<Item, T>, "T is an item class");
        return dynamic_cast<T*>(BaseUserDataList::Find(detailId));
    }
    Item* Find(int32_t detailId) const { return BaseUserDataList::Find(detailId); }

    // A new list of the items of every kind whose class name is T's ("Card Fragment" and
    // "CardFragment" both for CardFragment), kinds in asset order, items in order of creation;
    // empty when no kind has that class name. InvalidCastError for an item of such a kind that
    // is not a T.
    template <class T>
    std::vector<T*> FindAll() {
        return FindAll<T>([](const T&) { return true; });
    }
    template <class T, class Predicate>
    std::vector<T*> FindAll(Predicate&& predicate) {
        static_assert(std::is_base_of_v<Item, T>, "T is an item class");
        std::vector<T*> found;
        for (const ItemDefinition* definition : DefinitionsOfClass(T::kSaveTypeName))
            for (Item* item : FindByGroup(definition)) {
                T* typed = dynamic_cast<T*>(item);
                if (!typed)
                    throw InvalidCastError(std::string("The item ") + std::to_string(item->DetailId()) + " is a " +
                                           item->SaveTypeName() + ", not a " + T::kSaveTypeName);
                if (predicate(static_cast<const T&>(*typed))) found.push_back(typed);
            }
        return found;
    }

    // Item::AddAmount of the item of that detail id; NullReferenceError "Can not find Item in
    // User Inventory", with nothing changed, when there is none. Returns the item.
    Item& AddAmount(int32_t itemDetailId, int32_t amount, UnitApplyType applyType);

    // The chest's key record; none when the chest never received keys.
    ChestKey* FindChestKey(int32_t chestId) const;
    // Makes the chest's record when it has none, then ChestKey::AddAmount. Returns the record.
    ChestKey& AddKey(int32_t chestId, int32_t amount, UnitApplyType applyType);

    // A new item of the class named after the detail's kind, Init from the detail. A kind whose
    // name gives no known class (or a detail without a kind) gets a plain Item, with an error
    // logged once per kind name, so the inventory still loads.
    static std::unique_ptr<Item> CreateItem(const ItemDetail& detail);

    // The list base's load, after remaking every saved item whose class is not its kind's; then
    // the key records are indexed.
    void OnLoad() override;
    std::vector<std::string> MissingAssets() const override;

    template <class V>
    void Visit(V& v) {
        BaseUserDataList::Visit(v);
        v("chestKeys", chestKeys);
    }

protected:
    std::unique_ptr<Item> CreateNewData(const ItemDetail& detail) override;
    const ItemDetail* GetDetail(int32_t detailId) const override;
    std::vector<const ItemDetail*> Details() const override;
    std::vector<const ItemDefinition*> GroupDetails() const override;
    const ItemDefinition* GetGroupOfDetail(const ItemDetail& detail) const override;

private:
    // The class an item of that kind is made as: a known class, else "Item".
    static std::string ItemClassOf(const ItemDefinition* definition);
    std::vector<const ItemDefinition*> DefinitionsOfClass(const std::string& className) const;
    void RemakeMisclassedItems();

    std::vector<std::unique_ptr<ChestKey>> chestKeys;
    // Not saved: rebuilt at every load; the later record of a chest id when a save held two.
    std::unordered_map<int32_t, ChestKey*> chestKeyMap;
};

}  // namespace gatehold
