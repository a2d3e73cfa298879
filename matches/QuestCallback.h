#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace gatehold {

// Mirrors quest progress and keys into the player's cloud document.
class QuestCallback : public platform::Component {
    GATEHOLD_TYPE(QuestCallback)
public:
    int32_t dailyLogin = 0;
    int32_t dailyQuest = 0;
};

}  // namespace gatehold
