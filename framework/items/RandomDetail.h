#pragma once
// One entry of a random item table.
#include <cstdint>

namespace gatehold {

class ItemDetail;

struct RandomDetail {
    // The kind of the item (authoring).
    int32_t itemDefinitionId = 0;
    // The item detail granted when the entry is drawn.
    int32_t itemId = 0;
    // Relative weight; 0 is drawn only when every weight is 0 or the draw lands on the very end.
    int32_t weight = 100;
    // Nothing reads it during play.
    float probability = 0;

    // ItemAsset::Find(itemId).
    const ItemDetail* Item() const;

    template <class V>
    void Visit(V& v) {
        v("itemDefinitionId", itemDefinitionId);
        v("itemId", itemId);
        v("weight", weight);
        v("probability", probability);
    }
};

}  // namespace gatehold
