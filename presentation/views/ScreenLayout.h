#pragma once
// What the view and dialog managers share: a canvas of their own when placed outside every
// canvas, and the full-screen layouts they load by name.
#include <string>

#include "platform/engine/GameObject.h"

namespace gatehold {

// Screens are UI: a manager with no canvas on or above its object gets a canvas and a scaler.
void EnsureScreenCanvas(platform::GameObject& manager);
// Clones the layout prefab at `path` as the last child of `parent`, filling the parent's
// rectangle; none, without a word, when there is no such prefab (the caller reports the name).
platform::GameObject* LoadFillingLayout(const std::string& path, platform::GameObject& parent);

}  // namespace gatehold
