#pragma once
#include "platform/engine/Component.h"

namespace gatehold {

// Mirrors currency changes into the player's cloud document.
class CurrencyCallback : public platform::Component {
    GATEHOLD_TYPE(CurrencyCallback)
};

}  // namespace gatehold
