#pragma once
// Mirrors the daily-offer shop into the player's cloud document: each rotation of that shop is
// written whole. Rotations of other shops, and every rotation while no document is loaded, are
// not mirrored.
#include <cstdint>

#include "platform/engine/Component.h"

namespace gatehold {

class Shop;

class ShopCallback : public platform::Component {
    GATEHOLD_TYPE(ShopCallback)
public:
    int32_t dailyOffer = 0;

    void OnShopRefresh(Shop& shop);

protected:
    void OnCreated() override;
};

}  // namespace gatehold
