#pragma once
// An item kind ("Hero", "Card Fragment", map skins) with its columns.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/definitions/BaseObjectDefinition.h"
#include "framework/items/ItemFilter.h"
#include "platform/JsonTypes.h"

namespace gatehold {

enum class DrawMethod : int32_t { Table = 0, Card = 1 };

class ItemDefinition : public BaseObjectDefinition {
public:
    // Items of this kind are sold in a shop.
    bool sellInShop = false;
    // Starting amount of each new detail.
    int32_t init = 0;
    // Upper bound of each new detail's owned amount; -1: unlimited.
    int32_t capacity = -1;
    DrawMethod drawMethod = DrawMethod::Table;
    ItemFilter itemFilter;
    std::vector<std::string> categories;

    ItemDefinition() = default;
    explicit ItemDefinition(std::string itemName) : BaseObjectDefinition(std::move(itemName)) {}

    template <class V>
    void Visit(V& v) {
        BaseObjectDefinition::Visit(v);
        v("sellInShop", sellInShop);
        v("init", init);
        v("capacity", capacity);
        v("drawMethod", drawMethod);
        v("itemFilter", itemFilter);
        v("categories", categories);
    }
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::DrawMethod> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::DrawMethod, const char*>, 2> kValues{
        {{gatehold::DrawMethod::Table, "Table"}, {gatehold::DrawMethod::Card, "Card"}}};
};
}  // namespace gatehold::platform
