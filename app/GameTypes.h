#pragma once

namespace gatehold {

// Registers every component type that scene and prefab data may name. Call once after each
// engine reset, before the first scene loads.
void RegisterGameTypes();

}  // namespace gatehold
