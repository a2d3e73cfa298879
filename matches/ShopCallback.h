#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace gatehold {

// Mirrors the daily-offer shop into the player's cloud document.
class ShopCallback : public platform::Component {
    GATEHOLD_TYPE(ShopCallback)
public:
    int32_t dailyOffer = 0;
};

}  // namespace gatehold
