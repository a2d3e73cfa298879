#pragma once
namespace gatehold {
// The profile, rename, settings and language dialogs and the language buttons.
void RegisterProfileTypes();
}  // namespace gatehold
