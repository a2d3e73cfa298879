#pragma once
// The flat collider that dragged world objects slide over. Touch handlers move it to the object
// a touch begins on and read the finger's world position where the camera ray meets it.
#include "framework/boot/SingletonMono.h"
#include "platform/Math.h"

namespace gatehold {

class TouchPlane : public SingletonMono<TouchPlane> {
    GATEHOLD_TYPE(TouchPlane)
public:
    // Wide enough to lie under the finger anywhere on the board, thin enough to read as a plane.
    static constexpr platform::Vector3 kSize{40, 0.1f, 40};

protected:
    void OnCreated() override;
};

}  // namespace gatehold
