/*
 * Gathers the scene's lights through the engine's search by component type.
 */
#include "platform/rendering/Light.h"

#include "platform/engine/Engine.h"

namespace gatehold::platform {

std::vector<Light*> Light::AllLights() { return Engine::FindObjectsOfType<Light>(); }

}  // namespace gatehold::platform
