#include "framework/RandomDetail.h"

#include "framework/ItemAsset.h"

namespace gatehold {

const ItemDetail* RandomDetail::Item() const {
    ItemAsset* asset = ItemAsset::Ins();
    return asset ? asset->Find(itemId) : nullptr;
}

}  // namespace gatehold
