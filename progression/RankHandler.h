#pragma once
#include "platform/engine/Component.h"

namespace gatehold {

// Activates each new rank's value package and arms its popup.
class RankHandler : public platform::Component {
    GATEHOLD_TYPE(RankHandler)
};

}  // namespace gatehold
