#pragma once
// Marks the "new card" badge inside a card template: a reward cell shows that object only when
// the reward unlocked a hero the player did not own yet.
#include "platform/engine/Component.h"

namespace gatehold {

class CardNew : public platform::Component {
    GATEHOLD_TYPE(CardNew)
};

}  // namespace gatehold
