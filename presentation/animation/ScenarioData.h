/*
 * Describes each record's fields in one Visit template that serves both reading and writing.
 * ScenarioData is the root and visits the other records. Enums and coefficient lists pass through
 * small wrappers: Visit copies the field in, hands the wrapper to the visitor and copies the
 * result back, while the wrapper's ReadJson throws on bad input. Probes and lights then convert to
 * platform types through ToProbe and ToBakingOutput.
 */
#pragma once
// One baked lighting set-up of a scene, as authored with it: where each renderer and terrain
// takes its light from, the lightmap textures by name, the light probes, the ambient, fog and
// sky, and the baking output of the lights. ScenarioDataHolder applies it.
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/Lighting.h"
#include "platform/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Terrain.h"

namespace gatehold {

// The highest lightmap index a record may name.
constexpr int kMaxLightmapIndex = 65535;

// An enum value in stored values that must be one the type knows (read as its integer).
template <class E>
struct KnownValue {
    E value;
    // This pointer type also selects the right IsKnown overload where a struct has one for each of
    // two enums.
    bool (*known)(E);
    void ReadJson(const nlohmann::json& j, const std::string& where) {
        E v{};
        platform::ReadJsonValue(j, v, where);
        // Throws before the assignment, so value keeps what it had; the message gives the place
        // and the raw JSON.
        if (!known(v)) throw platform::JsonReadError(where + ": unknown value " + j.dump());
        value = v;
    }
    nlohmann::json WriteJson() const { return platform::WriteJsonValue(value); }
};

// The lightmap part of a renderer's or a terrain's record: an index in range and the part's
// scale and offset.
template <class V>
void VisitLightmapPart(V& v, int& lightmapIndex, platform::Vector4& lightmapOffsetScale) {
    // The upper limit is fixed and not tied to the length of ScenarioData::lightmaps, so code that
    // applies an index must compare it with that list itself.
    platform::VisitInRange(v, "lightmapIndex", lightmapIndex, platform::Renderer::kNoLightmap, kMaxLightmapIndex);
    // Starts from the present value, so a visitor that only reads the wrapper leaves the field as
    // it was after the copy back.
    platform::ScaleOffsetValue so{lightmapOffsetScale};
    v("lightmapOffsetScale", so);
    lightmapOffsetScale = so.value;
}

struct RendererInfo {
    platform::ObjectRef<platform::Renderer> renderer;
    int lightmapIndex = platform::Renderer::kNoLightmap;
    platform::Vector4 lightmapOffsetScale{1, 1, 0, 0};

    template <class V>
    void Visit(V& v) {
        v("renderer", renderer);
        VisitLightmapPart(v, lightmapIndex, lightmapOffsetScale);
    }
};

struct TerrainInfo {
    platform::ObjectRef<platform::Terrain> terrain;
    int lightmapIndex = platform::Renderer::kNoLightmap;
    platform::Vector4 lightmapOffsetScale{1, 1, 0, 0};

    template <class V>
    void Visit(V& v) {
        v("terrain", terrain);
        VisitLightmapPart(v, lightmapIndex, lightmapOffsetScale);
    }
};

// Second-order spherical harmonics: red, green and blue, nine coefficients each, channel-major.
struct SphericalHarmonics {
    // Three channels of nine: red fills 0 to 8, green 9 to 17, blue 18 to 26. The second green
    // coefficient is therefore at 1 * 9 + 1 = 10.
    static constexpr size_t kCoefficients = 27;
    // Starts at full length, so a record that was never filled still passes the length check when
    // it is written and read back.
    std::vector<float> coefficients = std::vector<float>(kCoefficients, 0.0f);

    struct Coefficients {
        std::vector<float> value;
        void ReadJson(const nlohmann::json& j, const std::string& where) {
            std::vector<float> v;
            platform::ReadJsonValue(j, v, where);
            // The length must match exactly: 26 or 28 numbers throw, and value is left alone
            // because the list was read into a local.
            if (v.size() != kCoefficients) throw platform::JsonReadError(where + ": expected a list of 27 numbers");
            value = std::move(v);
        }
        nlohmann::json WriteJson() const { return platform::WriteJsonValue(value); }
    };

    template <class V>
    void Visit(V& v) {
        Coefficients c{coefficients};
        v("coefficients", c);
        // Reached only if the visitor did not throw, so a failed read keeps the earlier
        // coefficients.
        coefficients = std::move(c.value);
    }

    platform::SphericalHarmonicsL2 ToProbe() const;
};

struct AmbientData {
    platform::AmbientMode ambientMode = platform::AmbientMode::Skybox;
    std::string skybox;  // the material's name
    platform::Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    platform::Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    platform::Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    platform::Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    bool fog = false;
    platform::FogMode fogMode = platform::FogMode::ExponentialSquared;
    platform::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    // Density belongs to the exponential fog modes and the two distances below to linear fog; all
    // three are stored whichever mode is set.
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    platform::ObjectRef<platform::Light> sun;
    platform::Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1};

    template <class V>
    void Visit(V& v) {
        KnownValue<platform::AmbientMode> mode{ambientMode, &AmbientData::IsKnown};
        v("ambientMode", mode);
        ambientMode = mode.value;
        v("skybox", skybox);
        v("ambientLight", ambientLight);
        v("ambientSkyColor", ambientSkyColor);
        v("ambientEquatorColor", ambientEquatorColor);
        v("ambientGroundColor", ambientGroundColor);
        v("fog", fog);
        // An unknown fog mode throws after the fields above have been assigned, so a record whose
        // read failed may be partly filled and should be discarded.
        KnownValue<platform::FogMode> fogModeValue{fogMode, &AmbientData::IsKnown};
        v("fogMode", fogModeValue);
        fogMode = fogModeValue.value;
        v("fogColor", fogColor);
        v("fogDensity", fogDensity);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("sun", sun);
        v("subtractiveShadowColor", subtractiveShadowColor);
    }

    static bool IsKnown(platform::AmbientMode mode);
    static bool IsKnown(platform::FogMode mode);
};

struct LightData {
    // The light these settings belong to; the other fields go into its baking output.
    platform::ObjectRef<platform::Light> light;
    int probeOcclusionLightIndex = -1;
    int occlusionMaskChannel = -1;
    platform::LightmapBakeType lightmapBakeType = platform::LightmapBakeType::Realtime;
    platform::MixedLightingMode mixedLightingMode = platform::MixedLightingMode::IndirectOnly;
    bool isBaked = false;

    template <class V>
    void Visit(V& v) {
        v("light", light);
        v("probeOcclusionLightIndex", probeOcclusionLightIndex);
        v("occlusionMaskChannel", occlusionMaskChannel);
        // Unlike the plain integers above, both enums of this record are checked against the known
        // values on reading.
        KnownValue<platform::LightmapBakeType> bake{lightmapBakeType, &LightData::IsKnown};
        v("lightmapBakeType", bake);
        lightmapBakeType = bake.value;
        KnownValue<platform::MixedLightingMode> mixed{mixedLightingMode, &LightData::IsKnown};
        v("mixedLightingMode", mixed);
        mixedLightingMode = mixed.value;
        v("isBaked", isBaked);
    }

    platform::LightBakingOutput ToBakingOutput() const;
    static bool IsKnown(platform::LightmapBakeType type);
    static bool IsKnown(platform::MixedLightingMode mode);
};

struct ScenarioData {
    std::vector<RendererInfo> rendererInfos;
    std::vector<TerrainInfo> terrainInfos;
    // Texture names in the resource folder; an empty name is none.
    std::vector<std::string> lightmaps;
    // The three texture lists are visited separately and their lengths are not compared, so code
    // that pairs them by index must allow for a shorter one.
    std::vector<std::string> lightmapsDir;
    std::vector<std::string> lightmapsShadow;
    platform::LightmapsMode lightmapsMode = platform::LightmapsMode::NonDirectional;
    std::vector<SphericalHarmonics> lightProbes;
    AmbientData ambientData;
    // Optional, so that a record without a light list can be told from one whose list is empty.
    std::optional<std::vector<LightData>> lightDatas;

    template <class V>
    void Visit(V& v) {
        v("rendererInfos", rendererInfos);
        v("terrainInfos", terrainInfos);
        v("lightmaps", lightmaps);
        v("lightmapsDir", lightmapsDir);
        v("lightmapsShadow", lightmapsShadow);
        KnownValue<platform::LightmapsMode> mode{lightmapsMode, &ScenarioData::IsKnown};
        v("lightmapsMode", mode);
        lightmapsMode = mode.value;
        v("lightProbes", lightProbes);
        v("ambientData", ambientData);
        v("lightDatas", lightDatas);
    }

    static bool IsKnown(platform::LightmapsMode mode);
};

}  // namespace gatehold
