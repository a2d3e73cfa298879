#pragma once
// The scene's baked lighting and render settings as plain records: what a lighting set-up was
// told to install, kept for tests and the UI dump. Nothing is lit or drawn.
//
// Lightmap textures are named by their resource path; a texture is found when code registered
// it or a file config/<path>.png or .exr exists. The scene's light probes take baked values
// only for as many probes as the scene has (SetLightProbeCount, none at start).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Object.h"

namespace gatehold::platform {

class Light;

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// One lightmap entry: its textures' resource paths, empty for none.
struct LightmapData {
    std::string lightmapColor;
    std::string lightmapDir;
    std::string shadowMask;
    bool operator==(const LightmapData&) const = default;
};

// Second-order spherical harmonics: red, green and blue, nine coefficients each
// (index = channel x 9 + coefficient).
struct SphericalHarmonicsL2 {
    std::array<float, 27> coefficients{};
    float Get(int channel, int coefficient) const { return coefficients[static_cast<size_t>(channel * 9 + coefficient)]; }
    void Set(int channel, int coefficient, float value) { coefficients[static_cast<size_t>(channel * 9 + coefficient)] = value; }
    bool operator==(const SphericalHarmonicsL2&) const = default;
};

struct RenderSettingsRecord {
    std::string skybox;  // the material's name; empty for none
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Ref<Light> sun;
    Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1};
};

class Lighting {
public:
    // The scene's render settings (ambient, fog, sky, sun), written in place.
    static RenderSettingsRecord& renderSettings();

    static const std::vector<LightmapData>& lightmaps();
    static void SetLightmaps(std::vector<LightmapData> lightmaps);
    static LightmapsMode lightmapsMode();
    static void SetLightmapsMode(LightmapsMode mode);

    // The number of light probes the scene has; -1 when it has none at all.
    static int LightProbeCount();
    static void SetLightProbeCount(int count);
    // Installs baked values for the scene's probes. Fails, changing nothing, when the scene has
    // no probes or the count differs; `error` then says why.
    static bool SetBakedProbes(std::vector<SphericalHarmonicsL2> probes, std::string* error = nullptr);
    static const std::vector<SphericalHarmonicsL2>& bakedProbes();

    // Textures by resource path, for lightmaps.
    static void RegisterTexture(const std::string& path);
    // The path when such a texture exists; none otherwise.
    static std::optional<std::string> LoadTexture(const std::string& path);

    static void Reset();
};

template <>
struct EnumNames<LightmapsMode> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<LightmapsMode, const char*> kValues[] = {
        {LightmapsMode::NonDirectional, "NonDirectional"}, {LightmapsMode::CombinedDirectional, "CombinedDirectional"}};
};

}  // namespace gatehold::platform
