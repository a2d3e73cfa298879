/*
 * Makes, indexes and repairs the player's items and chest keys on top of the generic list base.
 * Static definitions come from the item and root assets through the overrides at the end, which
 * the base uses to group items and to create new ones. On load, wrongly classed items are replaced
 * first, then the base loads, and only then are back pointers set and keys indexed. Items and keys
 * are held by unique_ptr, so raw pointers to them survive growth of the vectors.
 */
#include "framework/items/UserInventory.h"

#include <algorithm>
#include <utility>

#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ItemAsset.h"
#include "framework/util/NullReferenceError.h"
#include "platform/Log.h"
#include "platform/engine/EngineScopedState.h"

namespace gatehold {
namespace {

// Kind name -> the class its items are made as. Kept so that a kind without a class is
// reported once, not once for each of its items at every start.
struct ClassNames {
    std::map<std::string, std::string> byKind;
};
// A reference, so that what ItemClassOf adds is still there at the next call.
std::map<std::string, std::string>& ClassNameMap() { return platform::EngineScopedState<ClassNames>().byKind; }

}  // namespace

// The result is remembered under the kind's name, including the fallback to plain Item. A later
// call for that kind returns from the map before the registry is asked, which is what keeps the
// error to one line per kind.
std::string UserInventory::ItemClassOf(const ItemDefinition* definition) {
    if (!definition) return Item::kSaveTypeName;
    auto& map = ClassNameMap();
    auto it = map.find(definition->name);
    if (it != map.end()) return it->second;
    std::string className = ItemClassRegistry::ClassNameOf(definition->name);
    if (!ItemClassRegistry::Has(className)) {
        platform::Log::Error("UserInventory: no item class \"" + className + "\" for the item kind \"" +
                             definition->name + "\"; its items are made as plain Item");
        className = Item::kSaveTypeName;
    }
    return map.emplace(definition->name, std::move(className)).first->second;
}

std::unique_ptr<Item> UserInventory::CreateItem(const ItemDetail& detail) {
    const ItemDefinition* definition = detail.Definition();
    if (!definition)
        platform::Log::Error("UserInventory: the item " + std::to_string(detail.id) + " (\"" + detail.name +
                             "\") has no item kind; it is made as plain Item");
    // A null definition is accepted here and yields the plain Item class, so creation goes on
    // after the error above.
    std::unique_ptr<Item> item = ItemClassRegistry::Make(ItemClassOf(definition));
    item->Init(detail);
    return item;
}

Item& UserInventory::AddAmount(int32_t itemDetailId, int32_t amount, UnitApplyType applyType) {
    Item* item = Find(itemDetailId);
    if (!item) throw NullReferenceError("Can not find Item in User Inventory");
    item->AddAmount(amount, applyType);
    return *item;
}

ChestKey* UserInventory::FindChestKey(int32_t chestId) const {
    auto it = chestKeyMap.find(chestId);
    return it == chestKeyMap.end() ? nullptr : it->second;
}

// The record is made even when the amount is 0. It gets its inventory pointer and map entry before
// the amount is applied, so it is already complete when ChestKey::AddAmount runs.
ChestKey& UserInventory::AddKey(int32_t chestId, int32_t amount, UnitApplyType applyType) {
    ChestKey* key = FindChestKey(chestId);
    if (!key) {
        key = chestKeys.emplace_back(std::make_unique<ChestKey>(chestId)).get();
        key->inventory_ = this;
        chestKeyMap[chestId] = key;
    }
    key->AddAmount(amount, applyType);
    return *key;
}

void UserInventory::OnLoad() {
    // Must come before anything takes pointers to the items, since remaking destroys the old
    // object and puts a new one in its slot.
    RemakeMisclassedItems();
    BaseUserDataList::OnLoad();
    for (auto& item : datas) {
        // Covers items read from the save, remade above or created by the base load alike; a
        // remade item has not been given this pointer earlier.
        item->inventory_ = this;
        // The floor holds for hand-edited saves too.
        item->amount = std::max<int64_t>(0, item->amount);
    }
    // The raw pointers go before the records they might point to are erased or replaced.
    chestKeyMap.clear();
    const auto empty = std::erase_if(chestKeys, [](const std::unique_ptr<ChestKey>& key) { return !key; });
    if (empty > 0)
        platform::Log::Warning("UserInventory: " + std::to_string(empty) + " empty key records in the save were dropped");
    for (auto& key : chestKeys) {
        key->inventory_ = this;
        key->amount = std::max(0, key->amount);
        // Plain assignment, so for two records of one chest the later one is found.
        chestKeyMap[key->chestId] = key.get();
    }
}

void UserInventory::RemakeMisclassedItems() {
    // An item saved as another class than its kind's (its kind was renamed, or had no class when
    // it was made) would fail every typed lookup; it is remade as its kind's class, amount,
    // stats and id kept.
    for (auto& item : datas) {
        // This runs on the list as it was read, before the base load, so empty slots are skipped.
        if (!item) continue;
        const ItemDetail* detail = GetDetail(item->DetailId());
        const ItemDefinition* definition = detail ? detail->Definition() : nullptr;
        if (!definition) continue;
        // For a kind without a known class this is plain Item, so an item saved under a more
        // specific class is turned back into one.
        const std::string className = ItemClassOf(definition);
        if (className == item->SaveTypeName()) continue;
        platform::Log::Warning("UserInventory: the item " + std::to_string(item->DetailId()) + " was saved as " +
                               item->SaveTypeName() + " and is now a " + className);
        std::unique_ptr<Item> remade = ItemClassRegistry::Make(className);
        // The state must be taken before the assignment below, which destroys the old item.
        remade->TakeSavedState(*item);
        item = std::move(remade);
        // Marks the block as changed, because the list no longer matches what was saved.
        dirty = true;
    }
}

// Compares the name derived from the kind rather than the fallback of ItemClassOf, so a kind
// without a known class is still matched under its own derived name.
std::vector<const ItemDefinition*> UserInventory::DefinitionsOfClass(const std::string& className) const {
    std::vector<const ItemDefinition*> found;
    for (const ItemDefinition* definition : GroupDetails())
        if (ItemClassRegistry::ClassNameOf(definition->name) == className) found.push_back(definition);
    return found;
}

std::unique_ptr<Item> UserInventory::CreateNewData(const ItemDetail& detail) {
    std::unique_ptr<Item> item = CreateItem(detail);
    // CreateItem is static and has no inventory to set, so items made for this block get it here.
    item->inventory_ = this;
    return item;
}

const ItemDetail* UserInventory::GetDetail(int32_t detailId) const {
    const ItemAsset* asset = ItemAsset::Ins();
    return asset ? asset->Find(detailId) : nullptr;
}

std::vector<const ItemDetail*> UserInventory::Details() const {
    const ItemAsset* asset = ItemAsset::Ins();
    return asset ? asset->Items() : std::vector<const ItemDetail*>{};
}

// The pointers refer to elements of the root asset's own list, in its order; the result is empty
// while that asset is unavailable.
std::vector<const ItemDefinition*> UserInventory::GroupDetails() const {
    std::vector<const ItemDefinition*> kinds;
    if (const GameDefinitionAsset* root = GameDefinitionAsset::Ins())
        for (const ItemDefinition& kind : root->items) kinds.push_back(&kind);
    return kinds;
}

const ItemDefinition* UserInventory::GetGroupOfDetail(const ItemDetail& detail) const { return detail.Definition(); }

std::vector<std::string> UserInventory::MissingAssets() const {
    return UnavailableAssets<ItemAsset, GameDefinitionAsset>();
}

}  // namespace gatehold
