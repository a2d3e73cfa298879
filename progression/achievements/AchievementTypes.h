#pragma once
namespace gatehold {
// The trophy road's components and operations and the plain achievement list a layout may name.
void RegisterAchievementTypes();
}  // namespace gatehold
