#pragma once
namespace gatehold {
// The map-skin screen's components a layout may name.
void RegisterMapSkinTypes();
}  // namespace gatehold
