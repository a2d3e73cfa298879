#pragma once
// Puts the camera on its object into the main camera's overlay stack once a main camera exists,
// then switches itself off.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/rendering/Camera.h"

namespace gatehold {

class AddCameraStack : public platform::Component {
    GATEHOLD_TYPE(AddCameraStack)
protected:
    void Update() override;

private:
    platform::Ref<platform::Camera> camera_;
};

}  // namespace gatehold
