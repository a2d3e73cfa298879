#pragma once
// A widget's listener on the TickInterval of its own node: found (or added) at first use and
// taken off exactly once, also when the ticker has gone first.
#include <functional>

#include "framework/time/TickInterval.h"
#include "platform/engine/Object.h"
#include "presentation/widgets/EventHook.h"

namespace gatehold {

class TickHook {
public:
    // The node's TickInterval, added with its default interval when the node has none.
    TickInterval* Ticker(platform::Component& owner);
    // Adds `onTick` to the ticker; a listener added before is removed first.
    void Hook(platform::Component& owner, std::function<void()> onTick);
    void Unhook();
    bool Hooked() const { return hook_.HookedSource() != nullptr; }

private:
    platform::Ref<TickInterval> ticker_;
    EventHook<&TickInterval::onTick> hook_;
};

}  // namespace gatehold
