#pragma once
namespace gatehold {
// The rank widgets and dialogs a layout may name.
void RegisterRankTypes();
}  // namespace gatehold
