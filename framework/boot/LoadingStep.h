#pragma once
#include <functional>

#include "platform/engine/Component.h"

namespace gatehold {

// One step of the boot. The boot waits at a step until it calls `onDone`.
class LoadingStep : public platform::Component {
public:
    virtual void DoLoad(std::function<void()> onDone) = 0;
};

}  // namespace gatehold
