#pragma once
#include "platform/engine/Component.h"

namespace gatehold {

// Mirrors claimed achievements into the player's cloud document.
class AchievementCallback : public platform::Component {
    GATEHOLD_TYPE(AchievementCallback)
};

}  // namespace gatehold
