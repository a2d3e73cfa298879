#pragma once

namespace gatehold {

// Registers the views, dialogs, widgets, sound, effects, world touches, cameras, path movers and
// animation glue of this folder that scene and prefab data may name.
// Called once after each engine reset, in the program's fixed order (RegisterGameTypes).
void RegisterPresentationTypes();

}  // namespace gatehold
