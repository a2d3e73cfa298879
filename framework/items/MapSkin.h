#pragma once
// An owned map skin; its pictures are the detail's attributes.
// It saves nothing beyond the item's members, but is saved under its own class name.
#include "framework/items/Item.h"

namespace gatehold {

class MapSkin : public Item {
public:
    GATEHOLD_SAVE_CLASS(MapSkin)

    MapSkin() = default;

    template <class V>
    void Visit(V& v) {
        Item::Visit(v);
    }
};

}  // namespace gatehold
