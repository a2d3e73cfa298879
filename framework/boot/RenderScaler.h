#pragma once
#include "platform/engine/Component.h"

namespace gatehold {

struct Size {
    float width = 0;
    float height = 0;
};

// Lowers the render scale on wide screens so that pixels cost what they cost at the design width.
class RenderScaler : public platform::Component {
    GATEHOLD_TYPE(RenderScaler)
public:
    static constexpr Size designSize{750, 1334};
    static float CalculateRenderScale();

protected:
    void Start() override;
};

}  // namespace gatehold
