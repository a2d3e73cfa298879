#pragma once
namespace gatehold {
// The battle-pass screens, their ladder, rows, cells and replays a layout may name.
void RegisterBattlePassTypes();
}  // namespace gatehold
