#pragma once
// Deep copies of live objects, for clones of objects that were not made from a prefab (a cell
// written inside a screen's layout, copied by a list).
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

class Scene;

// A copy of `original` and everything below it as a new root of `scene`: names, active flags,
// layers, local placement, and each component through its registered type with the values it
// stores now (its member list) and its enabled flag. References among the copied values that
// point into the copied subtree point at the copies; the others keep their targets. A component
// whose type is not registered is left out, with the reason in the log. No hook runs here: they
// run when the copy joins a running scene.
GameObject* CopyObjectTree(const GameObject& original, Scene* scene);

}  // namespace gatehold::platform
