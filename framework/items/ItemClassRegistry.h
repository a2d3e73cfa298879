#pragma once
// The item factory's classes by name: an item kind's name turned into a class name ("Card
// Fragment" -> "CardFragment") picks the class an owned item of that kind is made as. The same
// table makes the classes named by "$type" in a save file, so a class made here always reads
// back as itself.
#include <memory>
#include <string>
#include <string_view>

#include "framework/items/Item.h"
#include "framework/data/SaveSerializer.h"

namespace gatehold {

class ItemClassRegistry {
public:
    ItemClassRegistry() = delete;

    // Makes Hero, CardFragment and MapSkin known; the first call does it, later ones nothing.
    // Whatever reads or makes items calls it first.
    static void EnsureBuiltIns();
    // Another item class, under its save name.
    template <class T>
    static void Register() {
        SaveClassRegistry::Register<T, Item>(T::kSaveTypeName);
    }

    // The class name of an item kind: the first word as it is, the later ones title-cased, then
    // every space removed ("Hero" -> "Hero", "Card Fragment" -> "CardFragment").
    static std::string ClassNameOf(const std::string& definitionName);
    // Whether items can be made as that class ("Item" itself included).
    static bool Has(std::string_view className);
    // A new, empty object of that class; none when the class is not known.
    static std::unique_ptr<Item> Make(std::string_view className);
};

}  // namespace gatehold
