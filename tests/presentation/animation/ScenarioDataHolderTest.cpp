/*
 * Checks a holder of baked lighting data in three settings: applying a set-up to a scene, building
 * the holder from stored scene JSON, and writing and reading set-up files under the resources
 * folder. A load writes to the static Lighting state (lightmaps, probes, render settings) and to
 * the renderers, terrains and lights the records point at, and the tests read both back. Textures
 * and the probe count have to be registered before a load, because records name textures by string
 * and the probes must match the scene in number. Since Lighting outlives a single load, tests that
 * load repeatedly clear the lightmaps in between to see whether the next call applied anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "platform/Lighting.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Terrain.h"
#include "presentation/animation/ScenarioDataHolder.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::AmbientMode;
using platform::Color;
using platform::Engine;
using platform::FogMode;
using platform::GameObject;
using platform::Light;
using platform::LightBakingOutput;
using platform::LightmapBakeType;
using platform::LightmapData;
using platform::Lighting;
using platform::LightmapsMode;
using platform::LogLevel;
using platform::MixedLightingMode;
using platform::Renderer;
using platform::Terrain;
using platform::Vector4;

// Each coefficient is the base plus its position, so a value read back tells which probe and which
// slot it came from.
SphericalHarmonics Probe(float base) {
    SphericalHarmonics sh;
    for (size_t i = 0; i < SphericalHarmonics::kCoefficients; ++i) sh.coefficients[i] = base + static_cast<float>(i);
    return sh;
}

// A scene with three renderers, two terrains and two lights, and textures for the folders
// "LightMapData_1" (two lightmaps, directional maps, one shadow mask) and "Night" (one of each).
class ScenarioDataHolderTest : public ::testing::Test {
protected:
    // "Lm-2_light" is left unregistered on purpose, because the set-up below asks for it and must
    // cope with not finding it.
    void SetUp() override {
        for (const char* texture : {"LightMapData_1/Lm-0_light", "LightMapData_1/Lm-0_dir", "LightMapData_1/Lm-0_shadow",
                                    "LightMapData_1/Lm-1_light", "LightMapData_1/Lm-1_dir", "Night/Lm-0_light",
                                    "Night/Lm-0_dir", "Night/Lm-0_shadow"})
            Lighting::RegisterTexture(texture);
        // Matches the two probes in the set-up, as a different number makes the load keep the
        // scene's own probes.
        Lighting::SetLightProbeCount(2);
        world_ = GameObject::Create("World");
        house_ = Part<Renderer>("House");
        batched_ = Part<Renderer>("Batched");
        batched_->isPartOfStaticBatch = true;
        unlit_ = Part<Renderer>("Unlit");
        // No record carries the index 7, so any write to this renderer would be noticed.
        unlit_->lightmapIndex = 7;
        ground_ = Part<Terrain>("Ground");
        field_ = Part<Terrain>("Field");
        oldSun_ = Part<Light>("Old Sun");
        // Marked as baked but given no light record, which is the combination that a load switches
        // off.
        oldSun_->bakingOutput.isBaked = true;
        newSun_ = Part<Light>("New Sun");
        // Starts switched off, so that finding it on after a load proves the load did it.
        newSun_->gameObject().SetActive(false);
        lamp_ = Part<Light>("Lamp");  // realtime: left as it is
    }

    template <class T>
    T* Part(const std::string& name) {
        return GameObject::Create(name, world_)->AddComponent<T>();
    }

    // A complete set-up that the tests copy and then alter in one or two places. The values differ
    // from the defaults and mostly from each other, so a mixed-up field shows in the comparison.
    ScenarioData Directional() const {
        ScenarioData d;
        // The third record has index -1, meaning no lightmap, and its scale of 2 must therefore
        // never reach the renderer.
        d.rendererInfos = {{house_, 0, {0.5f, 0.5f, 0.25f, 0}}, {batched_, 1, {0.25f, 0.25f, 0, 0}}, {unlit_, -1, {2, 2, 2, 2}}};
        d.terrainInfos = {{ground_, 1, {1, 1, 0.5f, 0.5f}}, {field_, -1, {}}};
        // The three lists differ in length on purpose. The colour list decides how many lightmaps
        // there are, and the missing third entries of the other two count as empty.
        d.lightmaps = {"Lm-0_light", "Lm-1_light", "Lm-2_light"};
        d.lightmapsDir = {"Lm-0_dir", "Lm-1_dir"};
        d.lightmapsShadow = {"Lm-0_shadow", ""};
        d.lightmapsMode = LightmapsMode::CombinedDirectional;
        d.lightProbes = {Probe(0), Probe(100)};
        AmbientData& a = d.ambientData;
        a.ambientMode = AmbientMode::Trilight;
        a.skybox = "Sky_Dusk";
        a.ambientLight = {0.1f, 0.2f, 0.3f, 1};
        a.ambientSkyColor = {0.4f, 0.5f, 0.6f, 1};
        a.ambientEquatorColor = {0.7f, 0.8f, 0.9f, 1};
        a.ambientGroundColor = {0.2f, 0.1f, 0, 1};
        a.fog = true;
        a.fogMode = FogMode::Linear;
        a.fogColor = {0.3f, 0.3f, 0.4f, 1};
        a.fogDensity = 0.05f;
        a.fogStartDistance = 12;
        a.fogEndDistance = 80;
        a.sun = newSun_;
        a.subtractiveShadowColor = {0.1f, 0.1f, 0.2f, 1};
        LightData sun;
        sun.light = newSun_;
        sun.probeOcclusionLightIndex = 0;
        sun.occlusionMaskChannel = 1;
        sun.lightmapBakeType = LightmapBakeType::Mixed;
        sun.mixedLightingMode = MixedLightingMode::Shadowmask;
        sun.isBaked = true;
        // The list is optional: a set-up without one leaves the scene's lights alone, which is
        // different from having records to apply.
        d.lightDatas = std::vector<LightData>{sun};
        return d;
    }

    // Leaves loadOnAwake unset, so nothing is applied until the test calls Load. Tests that look
    // for Info lines in the log pass verbose as true.
    ScenarioDataHolder* Holder(const ScenarioData& data, bool verbose = false) {
        return GameObject::Create("Lighting")->AddComponent<ScenarioDataHolder>([&](ScenarioDataHolder& h) {
            h.scenarioData = data;
            h.verbose = verbose;
        });
    }

    GameObject* world_ = nullptr;
    Renderer* house_ = nullptr;
    Renderer* batched_ = nullptr;
    Renderer* unlit_ = nullptr;
    Terrain* ground_ = nullptr;
    Terrain* field_ = nullptr;
    Light* oldSun_ = nullptr;
    Light* newSun_ = nullptr;
    Light* lamp_ = nullptr;
};

TEST_F(ScenarioDataHolderTest, LoadAppliesTheWholeSetUp) {
    test::LogRecorder log;
    ScenarioDataHolder* holder = Holder(Directional(), true);
    holder->Load();

    const std::vector<LightmapData> maps = {
        {"LightMapData_1/Lm-0_light", "LightMapData_1/Lm-0_dir", "LightMapData_1/Lm-0_shadow"},
        {"LightMapData_1/Lm-1_light", "LightMapData_1/Lm-1_dir", ""},
        {"", "", ""},  // a texture that cannot be found leaves its map empty; so do short lists
    };
    EXPECT_EQ(Lighting::lightmaps(), maps);
    EXPECT_EQ(Lighting::lightmapsMode(), LightmapsMode::CombinedDirectional);
    ASSERT_EQ(Lighting::bakedProbes().size(), 2u);
    // With nine coefficients per channel, channel 2 and coefficient 8 is position 2 * 9 + 8 = 26,
    // and the second probe's base of 100 makes 126. Below, channel 1 and coefficient 0 is position
    // 9 of the first probe.
    EXPECT_FLOAT_EQ(Lighting::bakedProbes()[1].Get(2, 8), 126) << "channel-major coefficients";
    EXPECT_FLOAT_EQ(Lighting::bakedProbes()[0].Get(1, 0), 9);

    EXPECT_EQ(house_->lightmapIndex, 0);
    EXPECT_EQ(house_->lightmapScaleOffset, (Vector4{0.5f, 0.5f, 0.25f, 0}));
    // Static batching stops only the scale and offset from being applied. The lightmap index is
    // still written.
    EXPECT_EQ(batched_->lightmapIndex, 1);
    EXPECT_EQ(batched_->lightmapScaleOffset, (Vector4{1, 1, 0, 0})) << "a batched renderer keeps its part";
    EXPECT_TRUE(log.Has(LogLevel::Info, "Object Batched is part of static batch, skipping lightmap offset and scale."));
    EXPECT_EQ(unlit_->lightmapIndex, 7) << "a renderer without a lightmap is left untouched";
    EXPECT_EQ(unlit_->lightmapScaleOffset, (Vector4{1, 1, 0, 0}));

    EXPECT_EQ(ground_->lightmapIndex, 1);
    EXPECT_EQ(ground_->lightmapScaleOffset, (Vector4{1, 1, 0.5f, 0.5f}));
    EXPECT_TRUE(ground_->castShadows);
    // Unlike a renderer, a terrain with index -1 is still acted on: its shadows are turned off.
    EXPECT_EQ(field_->lightmapIndex, -1);
    EXPECT_FALSE(field_->castShadows) << "a terrain without a lightmap casts no shadows";

    const platform::RenderSettingsRecord& r = Lighting::renderSettings();
    EXPECT_EQ(r.skybox, "Sky_Dusk");
    EXPECT_EQ(r.ambientMode, AmbientMode::Trilight);
    EXPECT_EQ(r.ambientLight, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(r.ambientSkyColor, (Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(r.ambientEquatorColor, (Color{0.7f, 0.8f, 0.9f, 1}));
    EXPECT_EQ(r.ambientGroundColor, (Color{0.2f, 0.1f, 0, 1}));
    EXPECT_TRUE(r.fog);
    EXPECT_EQ(r.fogMode, FogMode::Linear);
    EXPECT_EQ(r.fogColor, (Color{0.3f, 0.3f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(r.fogDensity, 0.05f);
    EXPECT_FLOAT_EQ(r.fogStartDistance, 12);
    EXPECT_FLOAT_EQ(r.fogEndDistance, 80);
    EXPECT_EQ(r.sun.Get(), newSun_);
    EXPECT_EQ(r.subtractiveShadowColor, (Color{0.1f, 0.1f, 0.2f, 1}));

    EXPECT_FALSE(oldSun_->gameObject().ActiveSelf()) << "the light baked for the old set-up goes dark";
    EXPECT_TRUE(newSun_->gameObject().ActiveSelf());
    // The values follow the record: probe occlusion index 0, mask channel 1, then the two modes
    // and the baked flag.
    EXPECT_EQ(newSun_->bakingOutput, (LightBakingOutput{0, 1, LightmapBakeType::Mixed, MixedLightingMode::Shadowmask, true}));
    // The lamp has no record either, but it is not baked, so it is neither switched off nor given
    // a new baking output.
    EXPECT_TRUE(lamp_->gameObject().ActiveSelf());
    EXPECT_EQ(lamp_->bakingOutput, LightBakingOutput{});
}

// The directional and shadow lists are still filled in and must be ignored because of the mode.
// The lightmap whose texture is not found keeps its empty place, so the indices in the records
// still fit.
TEST_F(ScenarioDataHolderTest, ANonDirectionalSetUpLoadsOnlyTheColourMaps) {
    ScenarioData data = Directional();
    data.lightmapsMode = LightmapsMode::NonDirectional;
    Holder(data)->Load();
    const std::vector<LightmapData> maps = {{"LightMapData_1/Lm-0_light", "", ""}, {"LightMapData_1/Lm-1_light", "", ""}, {}};
    EXPECT_EQ(Lighting::lightmaps(), maps);
    EXPECT_EQ(Lighting::lightmapsMode(), LightmapsMode::NonDirectional);
}

// Without records, even the baked old sun stays on, so switching off old lights is part of
// applying the records and not a step of its own.
TEST_F(ScenarioDataHolderTest, WithoutLightRecordsTheLightsAreLeftAsTheyAre) {
    ScenarioData data = Directional();
    data.lightDatas.reset();
    Holder(data)->Load();
    EXPECT_TRUE(oldSun_->gameObject().ActiveSelf());
    EXPECT_FALSE(newSun_->gameObject().ActiveSelf());
    EXPECT_EQ(newSun_->bakingOutput, LightBakingOutput{});
}

TEST_F(ScenarioDataHolderTest, LoadingAnotherFolderTakesItsTexturesAndKeepsItsName) {
    ScenarioData data = Directional();
    // "Night" has a single lightmap. The directional and shadow lists keep their second entries,
    // yet only one map comes out.
    data.lightmaps = {"Lm-0_light"};
    ScenarioDataHolder* holder = Holder(data);
    EXPECT_EQ(holder->resourceFolder(), "LightMapData_1");
    holder->Load("Night");
    const std::vector<LightmapData> night = {{"Night/Lm-0_light", "Night/Lm-0_dir", "Night/Lm-0_shadow"}};
    EXPECT_EQ(Lighting::lightmaps(), night);
    EXPECT_EQ(holder->resourceFolder(), "Night");
    // Cleared so that the next comparison cannot pass on what the previous load left behind.
    Lighting::SetLightmaps({});
    holder->Load();
    EXPECT_EQ(Lighting::lightmaps(), night) << "later loads use the folder kept";

    test::LogRecorder log;
    // An empty name, steps to a parent at either end, an absolute path, a backslash and a drive
    // prefix are all refused, with one error each.
    for (const char* bad : {"", "../Night", "/Night", "Night/..", "Ni\\ght", "C:Night"}) {
        SCOPED_TRACE(bad);
        Lighting::SetLightmaps({});
        holder->Load(bad);
        EXPECT_EQ(holder->resourceFolder(), "Night");
        EXPECT_TRUE(Lighting::lightmaps().empty()) << "nothing is applied";
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "refused the lighting folder name"), 6);
}

TEST_F(ScenarioDataHolderTest, AMissingRendererOrTerrainSkipsTheRestOfItsListAndTheLoadGoesOn) {
    ScenarioData data = Directional();
    // The empty record goes between the house and the batched renderer, so the house is set and
    // the renderers after it are not.
    data.rendererInfos.insert(data.rendererInfos.begin() + 1, RendererInfo{nullptr, 2, {}});
    // This one goes first in its list, so neither terrain is reached. The field therefore keeps
    // casting shadows, which its index of -1 would have turned off.
    data.terrainInfos.insert(data.terrainInfos.begin(), TerrainInfo{nullptr, 0, {}});
    test::LogRecorder log;
    Holder(data)->Load();
    // Both lists report under the same function name, so one broken renderer and one broken
    // terrain make two matching lines.
    EXPECT_EQ(log.Count(LogLevel::Error, "Error in ApplyRendererInfo:NullReferenceError"), 2);
    EXPECT_EQ(house_->lightmapIndex, 0) << "the renderers before it are done";
    EXPECT_EQ(batched_->lightmapIndex, -1) << "the ones after it are skipped";
    EXPECT_EQ(ground_->lightmapIndex, -1);
    EXPECT_TRUE(field_->castShadows);
    EXPECT_TRUE(Lighting::renderSettings().fog) << "the ambient step still runs";
    EXPECT_EQ(Lighting::lightmaps().size(), 3u);

    // A renderer without a lightmap is not even looked at.
    ScenarioData skipped = Directional();
    // The index is tested before the renderer is used, so a record with -1 may point at nothing
    // without stopping the list.
    skipped.rendererInfos.insert(skipped.rendererInfos.begin(), RendererInfo{nullptr, -1, {}});
    test::LogRecorder quiet;
    Holder(skipped)->Load();
    EXPECT_FALSE(quiet.Has(LogLevel::Error, "ApplyRendererInfo"));
    // This renderer was left at -1 by the first load, so the 1 shows that the list now ran on past
    // the empty record.
    EXPECT_EQ(batched_->lightmapIndex, 1);
}

// One probe is offered to a scene that has two. The mismatch costs only the probe step: a warning
// is logged, and the renderers and lightmaps are still applied.
TEST_F(ScenarioDataHolderTest, ProbesThatDoNotFitTheSceneAreWarnedAboutAndTheLoadGoesOn) {
    ScenarioData data = Directional();
    data.lightProbes = {Probe(0)};
    test::LogRecorder log;
    Holder(data, true)->Load();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Warning, error when trying to load lightprobes for scenario "));
    EXPECT_TRUE(log.Has(LogLevel::Info, "the scene has 2 light probes, not 1"));
    EXPECT_EQ(Lighting::bakedProbes()[0].Get(0, 0), 0) << "the scene's probes are unchanged";
    EXPECT_EQ(house_->lightmapIndex, 0);
    EXPECT_EQ(Lighting::lightmaps().size(), 3u);
}

TEST_F(ScenarioDataHolderTest, ASetUpMarkedToLoadOnAwakeAppliesWhenCreated) {
    Holder(Directional());
    EXPECT_TRUE(Lighting::lightmaps().empty()) << "not marked: nothing until told";
    // The fields are filled in by the initialiser, before the component wakes, so the load has its
    // data and happens inside AddComponent without a frame being stepped.
    GameObject::Create("Awake")->AddComponent<ScenarioDataHolder>([&](ScenarioDataHolder& h) {
        h.scenarioData = Directional();
        h.loadOnAwake = true;
    });
    EXPECT_EQ(Lighting::lightmaps().size(), 3u);
    EXPECT_EQ(house_->lightmapIndex, 0);
}

// Reads a holder from scene data in two parts: a valid scene whose records name sibling objects by
// path, then a table of single mistakes that must each be refused.
TEST(ScenarioDataStoredTest, ASceneSetUpIsReadWithItsObjectPathsAndCheckedValues) {
    RegisterGameTypes();
    platform::Lighting::RegisterTexture("LightMapData_1/Lm-0_light");
    // Built under an inactive holder, as a scene is built before it runs: paths resolve first.
    GameObject* scene = GameObject::Create("Scene");
    scene->SetActive(false);
    GameObject* root = platform::BuildObjectFromData(nlohmann::json::parse(R"({"name": "Level", "children": [
        {"name": "House", "components": [{"type": "Renderer"}]},
        {"name": "Tree", "components": [{"type": "Renderer"}]},
        {"name": "Ground", "components": [{"type": "Terrain"}]},
        {"name": "Sun", "active": false, "components": [{"type": "Light", "lightType": "Directional"}]},
        {"name": "Lighting", "components": [{"type": "ScenarioDataHolder", "loadOnAwake": true, "scenarioData": {
            "rendererInfos": [{"renderer": "House", "lightmapIndex": 0, "lightmapOffsetScale": [0.5, 0.5, 0, 0]},
                              {"renderer": "Tree", "lightmapIndex": 0, "lightmapOffsetScale": [0.5, 0.5, 0.5, 0]}],
            "terrainInfos": [{"terrain": "Ground", "lightmapIndex": 0}],
            "lightmaps": ["Lm-0_light"], "lightmapsMode": "NonDirectional",
            "ambientData": {"ambientMode": 3, "fog": true, "fogMode": 1, "sun": "Sun"},
            "lightDatas": [{"light": "Sun", "lightmapBakeType": 2, "mixedLightingMode": 0, "isBaked": true}]}}]}]})"),
                                                     scene, "test");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Lighting::lightmaps().empty());
    // Activating the scene wakes the holder, and loadOnAwake then applies the set-up at once.
    scene->SetActive(true);
    EXPECT_EQ(root->Find("House")->GetComponent<Renderer>()->lightmapScaleOffset, (Vector4{0.5f, 0.5f, 0, 0}));
    // The two records differ only in the third number, 0 against 0.5, which tells a correct match
    // from one object being used for both.
    EXPECT_EQ(root->Find("Tree")->GetComponent<Renderer>()->lightmapScaleOffset, (Vector4{0.5f, 0.5f, 0.5f, 0}))
        << "every record of a list finds its object";
    EXPECT_EQ(root->Find("Ground")->GetComponent<Terrain>()->lightmapIndex, 0);
    // Modes are stored as numbers: the 3 in the data reads as Flat, and the bake type 2 below
    // reads as Baked.
    EXPECT_EQ(Lighting::renderSettings().ambientMode, AmbientMode::Flat);
    Light* sun = root->Find("Sun")->GetComponent<Light>();
    EXPECT_EQ(Lighting::renderSettings().sun.Get(), sun);
    EXPECT_TRUE(sun->gameObject().ActiveSelf());
    EXPECT_EQ(sun->bakingOutput.lightmapBakeType, LightmapBakeType::Baked);
    EXPECT_EQ(Lighting::lightmaps(), (std::vector<LightmapData>{{"LightMapData_1/Lm-0_light", "", ""}}));

    // Each row holds a label for the trace, the holder's whole stored data, and a piece of the
    // error it should log.
    struct Bad {
        const char* member;
        const char* json;
        const char* error;
    };
    // Numbers that belong to no mode are refused even between valid ones: ambient mode 2 fails
    // here although 3 is read above. An index of -2 lies just under the lowest allowed value, and
    // a misspelt member is an error, not something to skip.
    const Bad bad[] = {
        {"lightmapIndex", R"({"rendererInfos": [{"lightmapIndex": -2}]})", "lightmapIndex: expected a value from -1"},
        {"offset", R"({"terrainInfos": [{"lightmapOffsetScale": [1, 1]}]})", "expected a list of 4 numbers"},
        {"coefficients", R"({"lightProbes": [{"coefficients": [1, 2, 3]}]})", "expected a list of 27 numbers"},
        {"ambientMode", R"({"ambientData": {"ambientMode": 2}})", "ambientMode: unknown value 2"},
        {"fogMode", R"({"ambientData": {"fogMode": 0}})", "fogMode: unknown value 0"},
        {"bake type", R"({"lightDatas": [{"lightmapBakeType": 3}]})", "lightmapBakeType: unknown value 3"},
        {"mixed mode", R"({"lightDatas": [{"mixedLightingMode": 7}]})", "mixedLightingMode: unknown value 7"},
        {"lightmapsMode", R"({"lightmapsMode": 2})", "lightmapsMode: unknown value 2"},
        {"unknown member", R"({"lightmapz": []})", "lightmapz: unknown member"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.member);
        test::LogRecorder log;
        nlohmann::json data = {{"name", "Broken"},
                               {"components", {{{"type", "ScenarioDataHolder"}, {"scenarioData", nlohmann::json::parse(b.json)}}}}};
        GameObject* broken = platform::BuildObjectFromData(data, nullptr, "test");
        // Bad data costs only the component: the object is still built, without its holder.
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(broken->GetComponent<ScenarioDataHolder>(), nullptr);
        EXPECT_TRUE(log.Has(LogLevel::Error, b.error)) << (log.lines.empty() ? "" : log.lines[0].second);
    }
}

// The editing path: files live in the built-in resources folder (a temporary config folder here).
class ScenarioEditingTest : public ::testing::Test {
protected:
    // Points the resources folder at a temporary one, so the folders and files made here stay out
    // of the real one.
    void SetUp() override { platform::Resources::SetConfigRoot(config_.Path().string()); }
    std::string Root() const { return config_.Path().string(); }
    test::TempFolder config_;
    test::TempFolder outside_;
};

TEST_F(ScenarioEditingTest, FolderNamesAreCheckedBeforeAnyPathIsMade) {
    EXPECT_EQ(ScenarioDataHolder::GetResourcesDirectory("LightMapData_2"), Root() + "/LightMapData_2/");
    EXPECT_EQ(ScenarioDataHolder::GetResourcesDirectory("Maps/Night"), Root() + "/Maps/Night/");
    // Getting the path creates nothing. The folder exists only after the separate create call.
    EXPECT_FALSE(ScenarioDataHolder::CheckResourcesDirectoryExists("LightMapData_2"));
    EXPECT_TRUE(ScenarioDataHolder::CreateResourcesDirectory("LightMapData_2"));
    EXPECT_TRUE(ScenarioDataHolder::CheckResourcesDirectoryExists("LightMapData_2"));
    EXPECT_TRUE(std::filesystem::is_directory(config_ / "LightMapData_2"));

    test::LogRecorder log;
    // Leads to the second temporary folder when both lie in the same parent, so a name wrongly
    // accepted would leave something there to find.
    const std::string escape = "../" + outside_.Path().filename().string();
    // The last entry is given its length of 3, as otherwise the string would end at the zero byte
    // and become the acceptable name "a".
    const std::string bad[] = {"", ".", "..", escape, escape + "/x", "a/../../x", "/tmp/x", outside_.Path().string(),
                               "a//b", "a/", "a\\b", "C:x", std::string("a\nb"), std::string("a\0b", 3)};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ScenarioDataHolder::GetResourcesDirectory(name), "");
        EXPECT_FALSE(ScenarioDataHolder::CheckResourcesDirectoryExists(name));
        EXPECT_FALSE(ScenarioDataHolder::CreateResourcesDirectory(name));
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside_.Path())) << "nothing made outside the resources folder";
    // Three calls are made for each of the 14 names, but just one matching line per name is
    // expected.
    EXPECT_EQ(log.Count(LogLevel::Error, "refused the folder name"), static_cast<int>(std::size(bad)));
}

// A round trip through a file: one holder supplies the data and a second, starting from defaults,
// reads it, so every value compared at the end has come from disk.
TEST_F(ScenarioEditingTest, ASetUpIsWrittenBesideItsTexturesAndReadBack) {
    ASSERT_TRUE(ScenarioDataHolder::CreateResourcesDirectory("LightMapData_1"));
    auto* level = GameObject::Create("Level");
    auto* house = GameObject::Create("House", level)->AddComponent<Renderer>();
    auto* lighting = GameObject::Create("Lighting", level);
    auto* writer = lighting->AddComponent<ScenarioDataHolder>();
    writer->scenarioData.rendererInfos = {{house, 3, {0.5f, 0.5f, 0, 0}}};
    writer->scenarioData.lightmaps = {"Lm-0_light"};
    writer->scenarioData.lightProbes = {Probe(1)};
    writer->scenarioData.ambientData.fog = true;
    nlohmann::json json = platform::WriteJson(writer->scenarioData);
    // Replaces the reference with a path before the text is made, because the reader finds the
    // renderer by that path.
    json["rendererInfos"][0]["renderer"] = "House";  // as the editor stores a scene reference

    const std::string dir = ScenarioDataHolder::GetResourcesDirectory("LightMapData_1");
    ASSERT_TRUE(writer->WriteJsonFile(dir, json.dump(2)));
    EXPECT_EQ(writer->absoluteName, dir + "mapconfig.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(config_ / "LightMapData_1" / "mapconfig.txt"));
    // The text comes back unchanged, and a file that does not exist gives an empty string instead
    // of an error.
    EXPECT_EQ(ScenarioDataHolder::GetJsonFile(dir + "mapconfig.txt"), json.dump(2));
    EXPECT_EQ(ScenarioDataHolder::GetJsonFile(dir + "missing.txt"), "");

    // It sits on the "Lighting" object, next to the house and not above it, so "House" can be
    // found only by starting from the root. Its default folder and file name already point at the
    // file just written.
    auto* reader = lighting->AddComponent<ScenarioDataHolder>();
    ASSERT_TRUE(reader->LoadJsonData());
    ASSERT_EQ(reader->scenarioData.rendererInfos.size(), 1u);
    EXPECT_EQ(reader->scenarioData.rendererInfos[0].renderer.Get(), house) << "found from the holder's root";
    EXPECT_EQ(reader->scenarioData.rendererInfos[0].lightmapIndex, 3);
    EXPECT_EQ(reader->scenarioData.lightProbes[0].coefficients, Probe(1).coefficients);
    EXPECT_TRUE(reader->scenarioData.ambientData.fog);
    EXPECT_EQ(reader->scenarioData.lightmaps, (std::vector<std::string>{"Lm-0_light"}));
}

TEST_F(ScenarioEditingTest, UncheckedNamesNeverBecomeAPathToWriteOrRead) {
    ASSERT_TRUE(ScenarioDataHolder::CreateResourcesDirectory("LightMapData_1"));
    const std::string dir = ScenarioDataHolder::GetResourcesDirectory("LightMapData_1");
    auto* holder = GameObject::Create("Lighting")->AddComponent<ScenarioDataHolder>();
    // Climbs out of the set-up folder and then out of the resources folder, hence two steps up.
    const std::string escape = "../../" + outside_.Path().filename().string() + "/x.txt";
    test::LogRecorder log;
    // The file name must be a single plain name: a subfolder is refused as well, not only a step
    // upwards.
    for (const std::string& file : {escape, std::string("a/b.txt"), std::string(".."), std::string(""), std::string("x\\y")}) {
        SCOPED_TRACE(file);
        holder->jsonFileName = file;
        EXPECT_FALSE(holder->WriteJsonFile(dir, "{}"));
        EXPECT_FALSE(holder->LoadJsonData());
    }
    holder->jsonFileName = "mapconfig.txt";
    // A write needs the full path of a folder below the resources folder. The resources folder
    // itself, a relative path, and a path that starts correctly but climbs back out are all
    // refused.
    for (const std::string& path : {outside_.Path().string() + "/", Root() + "/", Root() + "/../", std::string("LightMapData_1/"),
                                    dir + "../../"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(holder->WriteJsonFile(path, "{}"));
    }
    // The name is stored by a successful write, so it must still be empty after these refusals.
    EXPECT_TRUE(holder->absoluteName.empty());
    EXPECT_TRUE(std::filesystem::is_empty(outside_.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(config_ / "LightMapData_1"));
    // Five file names and five folder paths give ten refused writes. Failed reads may add lines of
    // their own, so this is a lower bound.
    EXPECT_GE(log.Count(LogLevel::Error, "refused to write"), 10);

    // The file really exists and has content, so an empty result below means it was refused and
    // not merely missing.
    test::Put(outside_ / "secret.txt", "{}");
    EXPECT_EQ(ScenarioDataHolder::GetJsonFile((outside_ / "secret.txt").string()), "");
    EXPECT_EQ(ScenarioDataHolder::GetJsonFile(dir + "../../" + outside_.Path().filename().string() + "/secret.txt"), "");

    // Setting the member directly skips the check that Load(name) makes, so reading has to check
    // the folder again for itself.
    holder->m_resourceFolder = "../" + outside_.Path().filename().string();
    EXPECT_FALSE(holder->LoadJsonData());
}

TEST_F(ScenarioEditingTest, ABrokenOrMissingSetUpFileLeavesTheRecordAsItWas) {
    ASSERT_TRUE(ScenarioDataHolder::CreateResourcesDirectory("LightMapData_1"));
    auto* holder = GameObject::Create("Lighting")->AddComponent<ScenarioDataHolder>();
    // A marker value: if a failed read changed the record even partly, this entry would be lost.
    holder->scenarioData.lightmaps = {"Kept"};
    test::LogRecorder log;
    EXPECT_FALSE(holder->LoadJsonData());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no lighting set-up at"));
    const std::string file = (config_ / "LightMapData_1" / "mapconfig.txt").string();
    // The three texts fail at different depths: the syntax, the type of a member, and a
    // coefficient list of 1 where 27 are needed. Even the last must be found before the old record
    // is replaced.
    for (const char* text : {"{not json", R"({"lightmaps": "Lm"})", R"({"lightProbes": [{"coefficients": [1]}]})"}) {
        SCOPED_TRACE(text);
        test::Put(file, text);
        EXPECT_FALSE(holder->LoadJsonData());
        EXPECT_EQ(holder->scenarioData.lightmaps, std::vector<std::string>{"Kept"});
    }
    // One error naming the file for each broken text. The missing file earlier gave a warning and
    // is not counted here.
    EXPECT_EQ(log.Count(LogLevel::Error, "mapconfig.txt"), 3);
}

}  // namespace
}  // namespace gatehold
