#pragma once
// Registers the UI components by type name, so that layouts stored as data can use them.
namespace gatehold::platform {

void RegisterUITypes();

}  // namespace gatehold::platform
