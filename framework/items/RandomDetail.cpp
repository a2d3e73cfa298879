/*
 * Resolves a table entry's item id, giving null while the item asset is unavailable.
 */
#include "framework/items/RandomDetail.h"

#include "framework/items/ItemAsset.h"

namespace gatehold {

const ItemDetail* RandomDetail::Item() const {
    ItemAsset* asset = ItemAsset::Ins();
    return asset ? asset->Find(itemId) : nullptr;
}

}  // namespace gatehold
