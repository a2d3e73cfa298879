/*
 * Exercises the lighting data of a scene: the shared settings, lightmaps and probes behind the
 * static calls of Lighting, and the baking records that renderers, terrains and lights carry. The
 * tests write through one call and read back through another, so what they check is the state held
 * between calls. Order matters in them: the probe count is set before probes fit, and the config
 * root before textures are looked up by path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Lighting.h"
#include "tests/platform/LogCapture.h"
#include "platform/MediaTypes.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Terrain.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
using test::TempFolder;

// Gives each of the 27 coefficients its own value, base + c * 9 + k, so that a mixed-up channel or
// index shows. Probe(100) holds 100 + 2 * 9 + 8 = 126 at channel 2, coefficient 8.
SphericalHarmonicsL2 Probe(float base) {
    SphericalHarmonicsL2 sh;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 9; ++k) sh.Set(c, k, base + static_cast<float>(c * 9 + k));
    return sh;
}

TEST(LightingTest, SettingsAreKeptAsWritten) {
    // The settings are changed through this reference and read back through fresh calls, which
    // shows that both reach the same record.
    RenderSettingsRecord& r = Lighting::renderSettings();
    EXPECT_FALSE(r.fog);
    r.fog = true;
    r.fogMode = FogMode::Linear;
    r.fogStartDistance = 10;
    r.skybox = "Sky_Night";
    GameObject* sun = GameObject::Create("Sun");
    r.sun = sun->AddComponent<Light>();
    EXPECT_EQ(Lighting::renderSettings().skybox, "Sky_Night");
    EXPECT_EQ(Lighting::renderSettings().fogMode, FogMode::Linear);
    EXPECT_TRUE(Lighting::renderSettings().sun);

    Lighting::SetLightmapsMode(LightmapsMode::CombinedDirectional);
    Lighting::SetLightmaps({{"LightMapData_1/Lightmap-0_comp_light", "LightMapData_1/Lightmap-0_comp_dir", ""}});
    ASSERT_EQ(Lighting::lightmaps().size(), 1u);
    EXPECT_EQ(Lighting::lightmaps()[0].lightmapDir, "LightMapData_1/Lightmap-0_comp_dir");
    EXPECT_EQ(Lighting::lightmapsMode(), LightmapsMode::CombinedDirectional);

    // A reset has to clear all three pieces of state set above: the settings record, the list of
    // lightmaps and their mode.
    Engine::Reset();
    EXPECT_FALSE(Lighting::renderSettings().fog);
    EXPECT_TRUE(Lighting::lightmaps().empty());
    EXPECT_EQ(Lighting::lightmapsMode(), LightmapsMode::NonDirectional);
}

TEST(LightingTest, BakedProbesFitTheScenesProbesOrAreRefused) {
    std::string error;
    EXPECT_FALSE(Lighting::SetBakedProbes({Probe(0)}, &error));
    EXPECT_EQ(error, "the scene has no light probes");
    Lighting::SetLightProbeCount(2);
    // Setting the count alone already makes that many probes, with default values until a bake is
    // accepted.
    EXPECT_EQ(Lighting::bakedProbes().size(), 2u);
    EXPECT_FALSE(Lighting::SetBakedProbes({Probe(0)}, &error));
    EXPECT_EQ(error, "the scene has 2 light probes, not 1");
    EXPECT_EQ(Lighting::bakedProbes()[0], SphericalHarmonicsL2{}) << "a refusal changes nothing";
    EXPECT_TRUE(Lighting::SetBakedProbes({Probe(0), Probe(100)}));
    EXPECT_FLOAT_EQ(Lighting::bakedProbes()[1].Get(2, 8), 126);
    // Index 9 is channel 1, coefficient 0, so 100 + 9 = 109. Were the channels interleaved, index
    // 9 would be channel 0, coefficient 3, and hold 103.
    EXPECT_FLOAT_EQ(Lighting::bakedProbes()[1].coefficients[9], 109) << "channel-major";
}

TEST(LightingTest, LightmapTexturesAreFoundByPath) {
    TempFolder config;
    std::filesystem::create_directories(config / "LightMapData_1");
    test::Put(config / "LightMapData_1" / "Lightmap-0_comp_light.exr", "x");
    test::Put(config / "LightMapData_1" / "Lightmap-0_comp_dir.png", "x");
    // This file really exists, one level above the config root set below, so the last two refusals
    // are due to where it lies and not to a missing file.
    test::Put(config / "Outside.png", "x");
    Resources::SetConfigRoot((config / "LightMapData_1").string());
    // A registered name is found with no file behind it.
    Lighting::RegisterTexture("Made/InCode");
    EXPECT_EQ(Lighting::LoadTexture("Made/InCode"), "Made/InCode");
    // Paths are asked for without an extension, and both the .exr and the .png are found. The
    // answer is the path as it was asked for.
    EXPECT_EQ(Lighting::LoadTexture("Lightmap-0_comp_light"), "Lightmap-0_comp_light");
    EXPECT_EQ(Lighting::LoadTexture("Lightmap-0_comp_dir"), "Lightmap-0_comp_dir");
    EXPECT_EQ(Lighting::LoadTexture("Lightmap-0_comp_shadowmask"), std::nullopt);
    EXPECT_EQ(Lighting::LoadTexture(""), std::nullopt);
    EXPECT_EQ(Lighting::LoadTexture("../Outside"), std::nullopt) << "paths stay in the config folder";
    EXPECT_EQ(Lighting::LoadTexture((config / "Outside").string()), std::nullopt);
}

TEST(LightingTest, RenderersLightsAndTerrainsKeepTheirBakingRecords) {
    RegisterMediaTypes();
    // Has to be listening before the object is built, since the error checked below is logged
    // during the build.
    LogCapture log;
    GameObject* go = BuildObjectFromData(nlohmann::json::parse(R"({"name": "Ground", "components": [
        {"type": "Renderer", "lightmapIndex": 2, "lightmapScaleOffset": [0.5, 0.5, 0.25, 0], "isPartOfStaticBatch": true},
        {"type": "Terrain", "lightmapIndex": 0, "castShadows": false},
        {"type": "Light", "lightType": "Directional", "intensity": 1.5},
        {"type": "Renderer", "lightmapScaleOffset": [1, 1]}]})"),
                                         nullptr, "test");
    auto* renderer = go->GetComponent<Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->lightmapIndex, 2);
    EXPECT_EQ(renderer->lightmapScaleOffset, (Vector4{0.5f, 0.5f, 0.25f, 0}));
    EXPECT_TRUE(renderer->isPartOfStaticBatch);
    auto* terrain = go->GetComponent<Terrain>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->lightmapIndex, 0);
    EXPECT_EQ(terrain->lightmapScaleOffset, (Vector4{1, 1, 0, 0}));
    EXPECT_FALSE(terrain->castShadows);
    auto* light = go->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, LightType::Directional);
    EXPECT_FALSE(light->bakingOutput.isBaked);
    EXPECT_EQ(light->bakingOutput.lightmapBakeType, LightmapBakeType::Realtime);
    // The data lists two renderers, but the second has a scale and offset of 2 numbers instead of
    // 4. It is left out and logged, while the rest of the object is still built.
    EXPECT_EQ(go->GetComponents<Renderer>().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "lightmapScaleOffset: expected a list of 4 numbers"));

    GameObject* off = GameObject::Create("Lamp");
    auto* lamp = off->AddComponent<Light>();
    lamp->SetEnabled(false);
    EXPECT_EQ(Light::AllLights(), (std::vector<Light*>{light, lamp})) << "disabled lights count, lights on inactive objects do not";
    off->SetActive(false);
    EXPECT_EQ(Light::AllLights(), std::vector<Light*>{light});
}

}  // namespace
}  // namespace gatehold::platform
