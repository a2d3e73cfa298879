/*
 * Gives the touch plane its box collider, sized by kSize, as the component is created.
 */
#include "presentation/world/TouchPlane.h"

#include "platform/physics/Collider.h"

namespace gatehold {

void TouchPlane::OnCreated() {
    SingletonMono::OnCreated();
    gameObject().AddComponent<platform::BoxCollider>([](platform::BoxCollider& box) { box.size = kSize; });
}

}  // namespace gatehold
