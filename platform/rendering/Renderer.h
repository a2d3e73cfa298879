#pragma once
// Something drawn in the 3D world, a mesh of a model or the scene. Nothing is drawn; a renderer
// keeps where its baked light comes from (a lightmap and the part of it, as scale and offset)
// and whether it casts shadows, which a lighting set-up writes and tests read.
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

// A lightmap scale and offset in stored values: [scale x, scale y, offset x, offset y].
struct ScaleOffsetValue {
    Vector4 value;
    void ReadJson(const nlohmann::json& j, const std::string& where) {
        std::vector<float> v;
        ReadJsonValue(j, v, where);
        if (v.size() != 4) throw JsonReadError(where + ": expected a list of 4 numbers");
        value = {v[0], v[1], v[2], v[3]};
    }
    nlohmann::json WriteJson() const { return nlohmann::json::array({value.x, value.y, value.z, value.w}); }
};

// Where a renderer or a terrain takes its baked light from: a lightmap and the part of it.
struct LightmapPart {
    static constexpr int kNoLightmap = -1;

    int lightmapIndex = kNoLightmap;
    // (scale x, scale y, offset x, offset y) of the lightmap part.
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    template <class V>
    void VisitLightmap(V& v) {
        v("lightmapIndex", lightmapIndex);
        ScaleOffsetValue so{lightmapScaleOffset};
        v("lightmapScaleOffset", so);
        lightmapScaleOffset = so.value;
    }
};

class Renderer : public Component, public LightmapPart {
    GATEHOLD_TYPE(Renderer)
public:
    // Combined with others into one static batch when the scene was built: its lightmap part
    // can no longer change.
    bool isPartOfStaticBatch = false;
    bool castShadows = true;

    template <class V>
    void Visit(V& v) {
        VisitLightmap(v);
        v("isPartOfStaticBatch", isPartOfStaticBatch);
        v("castShadows", castShadows);
    }
};

}  // namespace gatehold::platform
