#pragma once
#include "platform/engine/Component.h"

namespace gatehold {

// Shows the connection dialog while the device is offline.
class InternetHandler : public platform::Component {
    GATEHOLD_TYPE(InternetHandler)
};

}  // namespace gatehold
