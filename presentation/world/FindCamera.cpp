/*
 * Looks through the cameras each frame until one matches by name, then keeps it; without a canvas
 * on the object the search does not begin.
 */
#include "presentation/world/FindCamera.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

void FindCamera::Update() {
    if (!canvas_) canvas_ = platform::Ref<platform::Canvas>(GetComponent<platform::Canvas>());
    if (!canvas_ || worldCamera_) return;
    for (platform::Camera* camera : platform::Camera::AllCameras())
        if (camera->gameObject().Name() == cameraName) {
            worldCamera_ = platform::Ref<platform::Camera>(camera);
            return;
        }
}

}  // namespace gatehold
