/*
 * Connects one callback at a time to a TickInterval on the owner's object, adding that component
 * if none is there and keeping a reference to it.
 */
#include "presentation/TickHook.h"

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
    // Drops the earlier callback first, so hooking twice does not tick twice.
    Unhook();
    if (TickInterval* ticker = Ticker(owner)) id_ = ticker->onTick.Add(std::move(onTick));
}

void TickHook::Unhook() {
    // An id of 0 means nothing is hooked, so repeated calls do nothing.
    if (id_ != 0 && ticker_) ticker_->onTick.Remove(id_);
    id_ = 0;
}

}  // namespace gatehold
