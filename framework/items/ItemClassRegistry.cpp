/*
 * Turns an item kind's name into a class name and makes empty items by class name through the save
 * registry. Item itself is handled apart, since EnsureBuiltIns does not register it.
 */
#include "framework/items/ItemClassRegistry.h"

#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/MapSkin.h"
#include "framework/util/StringExt.h"

namespace gatehold {

void ItemClassRegistry::EnsureBuiltIns() {
    // Class facts, not process state: they outlive Engine::Reset like the save registry itself.
    static const bool registered = [] {
        Register<Hero>();
        Register<CardFragment>();
        Register<MapSkin>();
        return true;
    }();
    (void)registered;
}

std::string ItemClassRegistry::ClassNameOf(const std::string& definitionName) {
    return StringExt::RemoveSpace(StringExt::ToTitleCase(definitionName));
}

bool ItemClassRegistry::Has(std::string_view className) {
    EnsureBuiltIns();
    // Finds out by making an object and discarding it, so a registered class must be cheap to
    // construct without side effects.
    return className == Item::kSaveTypeName || SaveClassRegistry::Make<Item>(className) != nullptr;
}

std::unique_ptr<Item> ItemClassRegistry::Make(std::string_view className) {
    EnsureBuiltIns();
    if (className == Item::kSaveTypeName) return std::make_unique<Item>();
    return SaveClassRegistry::Make<Item>(className);
}

}  // namespace gatehold
