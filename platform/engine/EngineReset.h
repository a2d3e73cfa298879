#pragma once
// Registering how a per-type static goes back to a clean start needs none of the engine's object
// model, so headers holding such statics include this instead of Engine.h.
#include <functional>

namespace gatehold::platform {

// The same as Engine::RegisterReset.
void RegisterEngineReset(std::function<void()> reset);

}  // namespace gatehold::platform
