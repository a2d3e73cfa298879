#include "presentation/world/AddCameraStack.h"

namespace gatehold {

void AddCameraStack::Update() {
    if (!camera_) camera_ = platform::Ref<platform::Camera>(GetComponent<platform::Camera>());
    platform::Camera* main = platform::Camera::Main();
    if (!camera_ || !main || main->StackContains(camera_.Get())) return;
    // A camera the stack refuses (not an overlay, or the main camera itself) is reported once by
    // the stack; asking again every frame would only repeat the warning.
    main->AddToStack(camera_.Get());
    SetEnabled(false);
}

}  // namespace gatehold
