#pragma once
namespace gatehold {
// The match results' views.
void RegisterResultsTypes();
}  // namespace gatehold
