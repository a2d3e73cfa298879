#pragma once
// The scene's ground. Nothing is drawn; like a renderer it keeps its lightmap and part of it,
// and whether it casts shadows.
#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/rendering/Renderer.h"

namespace gatehold::platform {

class Terrain : public Component, public LightmapPart {
    GATEHOLD_TYPE(Terrain)
public:
    bool castShadows = true;

    template <class V>
    void Visit(V& v) {
        VisitLightmap(v);
        v("castShadows", castShadows);
    }
};

}  // namespace gatehold::platform
