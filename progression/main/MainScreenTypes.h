#pragma once
namespace gatehold {
// The main screen, its widgets and the name entry.
void RegisterMainScreenTypes();
}  // namespace gatehold
