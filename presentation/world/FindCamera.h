#pragma once
// Gives the canvas on its object the camera it draws with, found by the camera object's name;
// it looks every frame until such a camera exists.
//
// The canvas stand-in keeps no camera of its own, so the camera found is kept here, where the
// canvas's users read it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"

namespace gatehold {

class FindCamera : public platform::Component {
    GATEHOLD_TYPE(FindCamera)
public:
    std::string cameraName;

    template <class V>
    void Visit(V& v) {
        v("cameraName", cameraName);
    }

    // The canvas's camera, or none while no camera of that name has been found.
    platform::Camera* WorldCamera() const { return worldCamera_.Get(); }

protected:
    void Update() override;

private:
    platform::Ref<platform::Canvas> canvas_;
    platform::Ref<platform::Camera> worldCamera_;
};

}  // namespace gatehold
