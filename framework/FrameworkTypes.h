#pragma once

namespace gatehold {

// Registers the boot steps, loaders, pools and timers of this folder that scene and prefab data may name.
// Called once after each engine reset, in the program's fixed order (RegisterGameTypes).
void RegisterFrameworkTypes();

}  // namespace gatehold
