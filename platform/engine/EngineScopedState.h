#pragma once
// A source file's static state that every Engine::Reset puts back to its defaults, so that one
// run (or test) never sees what an earlier one left behind.
#include "platform/engine/EngineReset.h"

namespace gatehold::platform {

// The one `State`, made at first use. There is one per type: give each file a state type of its
// own (a struct in an unnamed namespace), never a shared one such as a standard container.
template <class State>
State& EngineScopedState() {
    static State state;
    static const bool registered = [] {
        RegisterEngineReset([] { state = State{}; });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace gatehold::platform
