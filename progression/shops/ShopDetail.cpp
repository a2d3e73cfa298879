/*
 * Looks up a shop's definition in the game definition asset and reads its type and name, with
 * neutral values when there is none.
 */
#include "progression/shops/ShopDetail.h"

#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {

ShopItemType ShopDetail::ItemType() const {
    const ShopDefinition* definition = Definition();
    return definition ? definition->type : ShopItemType::All;
}

std::string ShopDetail::ToString() const {
    const ShopDefinition* definition = Definition();
    return definition ? definition->name : std::string();
}

// Null also when the definition asset itself is not available.
const ShopDefinition* ShopDetail::GetDefinition(int32_t id) const {
    const GameDefinitionAsset* asset = GameDefinitionAsset::Ins();
    return asset ? asset->FindShop(id) : nullptr;
}

}  // namespace gatehold
