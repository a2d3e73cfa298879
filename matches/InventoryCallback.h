#pragma once
#include "platform/engine/Component.h"

namespace gatehold {

// Mirrors hero cards and chest keys into the player's cloud document.
class InventoryCallback : public platform::Component {
    GATEHOLD_TYPE(InventoryCallback)
};

}  // namespace gatehold
