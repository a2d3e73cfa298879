/*
 * Reads stage pictures from item details. Find accepts only items whose definition is named
 * kDefinition and otherwise leaves Detail null, which Picture turns into an empty sprite
 * reference.
 */
#include "progression/MapSkinDetail.h"

#include "framework/items/ItemAsset.h"

namespace gatehold {

bool MapSkinDetail::IsMapSkin(const ItemDetail& detail) {
    const ItemDefinition* definition = detail.Definition();
    return definition && definition->name == kDefinition;
}

MapSkinDetail MapSkinDetail::Find(int32_t detailId) {
    MapSkinDetail skin;
    const ItemAsset* items = ItemAsset::Ins();
    const ItemDetail* detail = items ? items->Find(detailId) : nullptr;
    // An unknown id and an item of another kind end alike, with an empty skin.
    if (detail && IsMapSkin(*detail)) skin.Detail = detail;
    return skin;
}

SpriteRef MapSkinDetail::Picture(const char* attribute) const {
    const AttributeDetail* value = Detail ? Detail->Attr(attribute) : nullptr;
    return value ? value->value.AsSprite() : SpriteRef{};
}

}  // namespace gatehold
