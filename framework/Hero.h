#pragma once
// An owned hero card. Its card class and other own values are saved in the item's stats.
// It saves nothing beyond the item's members, but is saved under its own class name.
#include "framework/Item.h"

namespace gatehold {

class Hero : public Item {
public:
    GATEHOLD_SAVE_CLASS(Hero)

    Hero() = default;

    template <class V>
    void Visit(V& v) {
        Item::Visit(v);
    }
};

}  // namespace gatehold
