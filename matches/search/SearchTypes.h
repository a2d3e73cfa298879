#pragma once
namespace gatehold {
// The opponent search's dialog.
void RegisterSearchTypes();
}  // namespace gatehold
