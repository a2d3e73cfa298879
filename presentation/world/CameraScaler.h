#pragma once
// Fits the main camera's orthographic size to the screen's shape when it starts: the board is
// framed for a 16:9 portrait screen, and taller screens see a little more of it, up to a limit.
#include "platform/engine/Component.h"

namespace gatehold {

class CameraScaler : public platform::Component {
    GATEHOLD_TYPE(CameraScaler)
public:
    static constexpr float kBaseSize = 7.8f;
    static constexpr float kMaxSize = 8.5f;
    static constexpr float kBaseAspect = 16.0f / 9.0f;

    // The orthographic size for a screen of `width` x `height` pixels (both above 0).
    static float SizeFor(int width, int height);

protected:
    void Start() override;
};

}  // namespace gatehold
