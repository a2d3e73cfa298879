/*
 * Defines the authored record of a shop: the base definition's fields plus what the shop sells.
 * Visit hands each field to a visitor under its saved key, and the EnumNames table gives the JSON
 * layer a text for each sale type.
 */
#pragma once
// A shop kind: what a shop sells.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/definitions/BaseDefinition.h"
#include "platform/JsonTypes.h"

namespace gatehold {

enum class ShopItemType : int32_t { All = 0, Currency = 1, Item = 2, Chest = 3 };

class ShopDefinition : public BaseDefinition {
public:
    ShopItemType type = ShopItemType::All;
    // The item kind whose items the shop sells (shops of type Item).
    int32_t itemDefinitionId = 0;

    ShopDefinition() = default;
    explicit ShopDefinition(std::string shopName) : BaseDefinition(std::move(shopName)) {}
    ShopDefinition(ShopItemType shopType, std::string shopName) : BaseDefinition(std::move(shopName)), type(shopType) {}

    template <class V>
    void Visit(V& v) {
        BaseDefinition::Visit(v);
        v("type", type);
        v("itemDefinitionId", itemDefinitionId);
    }
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::ShopItemType> {
    static constexpr bool kNamed = true;
    // The row count is written out, so a new enumerator needs a row and a larger count. Raising
    // the count alone would leave a last row whose text is null.
    static constexpr std::array<std::pair<gatehold::ShopItemType, const char*>, 4> kValues{
        {{gatehold::ShopItemType::All, "All"},
         {gatehold::ShopItemType::Currency, "Currency"},
         {gatehold::ShopItemType::Item, "Item"},
         {gatehold::ShopItemType::Chest, "Chest"}}};
};
}  // namespace gatehold::platform
