/*
 * Lists a scene's root objects in stored order, as raw pointers the scene still owns.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace gatehold::platform
