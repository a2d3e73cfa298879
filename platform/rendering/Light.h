#pragma once
// A light of the scene. Nothing is lit: a light is its kind, colour and intensity and the record
// of how it was baked, which a lighting set-up restores.
#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightmapBakeType { Realtime = 4, Baked = 2, Mixed = 1 };
enum class MixedLightingMode { IndirectOnly = 0, Shadowmask = 2, Subtractive = 1 };

struct LightBakingOutput {
    int probeOcclusionLightIndex = -1;
    int occlusionMaskChannel = -1;
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;
    bool isBaked = false;
    bool operator==(const LightBakingOutput&) const = default;
};

template <>
struct EnumNames<LightType> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<LightType, const char*> kValues[] = {
        {LightType::Spot, "Spot"}, {LightType::Directional, "Directional"}, {LightType::Point, "Point"}, {LightType::Area, "Area"}};
};

class Light : public Component {
    GATEHOLD_TYPE(Light)
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    LightBakingOutput bakingOutput;

    template <class V>
    void Visit(V& v) {
        v("lightType", type);
        v("color", color);
        v("intensity", intensity);
    }

    // Every light on an active object, enabled or not, in the order they were made.
    static std::vector<Light*> AllLights();
};

}  // namespace gatehold::platform
