#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace gatehold {

// One step of the boot. The boot waits at a step until it calls `onDone`.
class LoadingStep : public platform::Component {
public:
    virtual void DoLoad(std::function<void()> onDone) = 0;
    // The dialog at which the step waits for the player (a choice to tap, an answer only the
    // player gives); empty while it waits for nobody.
    virtual std::string WaitingForPlayer() const { return {}; }
};

}  // namespace gatehold
