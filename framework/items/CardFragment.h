#pragma once
// The player's fragments of one hero's card; the detail's "Hero" reference names the hero.
// It saves nothing beyond the item's members, but is saved under its own class name.
#include "framework/items/Item.h"

namespace gatehold {

class CardFragment : public Item {
public:
    GATEHOLD_SAVE_CLASS(CardFragment)

    CardFragment() = default;

    template <class V>
    void Visit(V& v) {
        Item::Visit(v);
    }
};

}  // namespace gatehold
