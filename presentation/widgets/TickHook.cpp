/*
 * Finds or adds the ticker on the owner's node and hands the listener to the event hook.
 */
#include "presentation/widgets/TickHook.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

TickInterval* TickHook::Ticker(platform::Component& owner) {
    if (!ticker_) {
        TickInterval* found = owner.GetComponent<TickInterval>();
        if (!found) found = owner.gameObject().AddComponent<TickInterval>();
        ticker_ = platform::Ref<TickInterval>(found);
    }
    return ticker_.Get();
}

void TickHook::Hook(platform::Component& owner, std::function<void()> onTick) {
    // Comes first so that the old listener goes even if no ticker is obtained.
    Unhook();
    if (TickInterval* ticker = Ticker(owner)) hook_.Hook(*ticker, std::move(onTick));
}

void TickHook::Unhook() { hook_.Unhook(); }

}  // namespace gatehold
