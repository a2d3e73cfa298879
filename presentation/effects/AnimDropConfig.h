#pragma once
// Fly-in style "bouncing drop": the icons drop from this object with a bounce while they drift
// sideways, then fly to the target as their drops end.
#include <cstdint>

#include "framework/values/Range.h"
#include "presentation/effects/AnimConfig.h"

namespace gatehold {

class AnimDropConfig : public AnimConfig {
    GATEHOLD_TYPE(AnimDropConfig)
public:
    // Handed to the drop's ease as its overshoot.
    float overshoot = 200;
    float dropY = 100;
    float paddingX = 50;
    float expandX = 200;
    Range scale = Range::By(0.7f, 1);
    Range dropDuration = Range::By(0.5f, 1);
    Range flyDuration = Range::By(0.5f, 1);
    // Set when the component is created: -expandX .. +expandX.
    Range expand;

    template <class V>
    void Visit(V& v) {
        AnimConfig::Visit(v);
        v("overshoot", overshoot);
        v("dropY", dropY);
        v("paddingX", paddingX);
        v("expandX", expandX);
        v("scale", scale);
        v("dropDuration", dropDuration);
        v("flyDuration", flyDuration);
    }

    // This style keeps no points.
    void GeneratePoints() override {}
    // Each icon, over a drawn `dropDuration` d with a drawn drift e: its world x moves linearly
    // to this object's x + e + paddingX x sign(e), its world y drops by `dropY` with a bounce;
    // when the drop ends it flies to the target over a drawn `flyDuration`. This style flies
    // templates; a request with only an icon flies the built-in icon image showing it.
    void Collect(int32_t requestAmount) override;

protected:
    void OnCreated() override;
};

}  // namespace gatehold
