#pragma once
// Registers the media and world components (sound, effects, animation, cameras, colliders,
// lights, renderers) by type name, so that scenes and prefabs stored as data can use them.
namespace gatehold::platform {

void RegisterMediaTypes();

}  // namespace gatehold::platform
