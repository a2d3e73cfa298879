#pragma once
#include "platform/engine/Component.h"

namespace gatehold {

// Shows and mirrors what the reward handler granted.
class RewardCallbackReceiver : public platform::Component {
    GATEHOLD_TYPE(RewardCallbackReceiver)
};

}  // namespace gatehold
