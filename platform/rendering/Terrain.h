#pragma once
// The scene's ground. Nothing is drawn; like a renderer it keeps its lightmap and part of it,
// and whether it casts shadows.
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/rendering/Renderer.h"

namespace gatehold::platform {

class Terrain : public Component {
    GATEHOLD_TYPE(Terrain)
public:
    int lightmapIndex = Renderer::kNoLightmap;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    bool castShadows = true;

    template <class V>
    void Visit(V& v) {
        v("lightmapIndex", lightmapIndex);
        ScaleOffsetValue so{lightmapScaleOffset};
        v("lightmapScaleOffset", so);
        lightmapScaleOffset = so.value;
        v("castShadows", castShadows);
    }
};

}  // namespace gatehold::platform
