#pragma once
namespace gatehold {
// The reward dialog, its cells and marker, the item preview and the chest dialogs.
void RegisterRewardsTypes();
}  // namespace gatehold
