#pragma once

namespace gatehold {

// Registers the service components of this folder that scene and prefab data may name.
// Called once after each engine reset, in the program's fixed order (RegisterGameTypes).
void RegisterServicesTypes();

}  // namespace gatehold
