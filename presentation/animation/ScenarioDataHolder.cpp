/*
 * Puts one baked lighting set-up into force, and writes and reads set-ups as JSON below the
 * resources folder. A load builds the lightmap entries and probes from scenarioData, then updates
 * renderers, terrains, ambient values and lights, and installs the lightmap mode and list last.
 * LoadJsonData replaces scenarioData but applies nothing, so the scene changes only with the next
 * Load. The file methods share one name check, which works on single path parts.
 */
#include "presentation/animation/ScenarioDataHolder.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/util/NullReferenceError.h"
#include "platform/FileSystem.h"
#include "platform/Lighting.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace gatehold {

using platform::Lighting;
using platform::Log;

namespace {

constexpr const char* kProbeWarning = "Warning, error when trying to load lightprobes for scenario ";
constexpr const char* kApplyError = "Error in ApplyRendererInfo:";
constexpr const char* kNullReference = "NullReferenceError";

// The built-in resources folder, without a trailing separator.
std::string ResourcesRoot() {
    // Trailing slashes are stripped so that callers can append exactly one: "res//" becomes "res".
    std::string root = platform::Resources::ConfigRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// Folder names arrive here already split at '/', so the test for that character matters for file
// names, which arrive whole.
bool IsSafePart(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    // The unsigned type keeps bytes from 0x80 up, as in UTF-8 text, from reading as negative and
    // being refused as control characters.
    for (unsigned char c : part)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == ':' || c == '/') return false;
    return true;
}

// The part of `path` below the resources folder, when it lies there by name.
bool RelativeToResources(const std::string& path, std::string& relative) {
    // The slash in the prefix stops a sibling with a similar name from matching: with the root
    // "/a/res", "/a/res2/x" is not inside. The root folder itself has nothing below it and fails
    // the size test.
    const std::string prefix = ResourcesRoot() + "/";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    // GetResourcesDirectory ends its paths with a slash, which would leave an empty last part for
    // the name check to refuse. `relative` is written even when the answer is false, so callers
    // must not use it then.
    relative = path.substr(prefix.size());
    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    return ScenarioDataHolder::IsSafeFolderName(relative);
}

}  // namespace

bool ScenarioDataHolder::IsSafeFolderName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    while (true) {
        // For "maps/day" the slash at 4 gives the part "maps", the search resumes at 5, and "day"
        // is the last part. "maps//day" and "maps/" both produce an empty part and are refused.
        const size_t slash = name.find('/', start);
        if (!IsSafePart(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start))) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

bool ScenarioDataHolder::IsSafeFileName(const std::string& name) { return IsSafePart(name); }

void ScenarioDataHolder::OnCreated() {
    if (loadOnAwake) Load();
}

std::string ScenarioDataHolder::TexturePath(const std::string& name) const {
    // Without this return an unnamed map would be looked up as the folder name plus a bare slash.
    if (name.empty()) return {};
    // A texture that cannot be found leaves its map empty.
    return Lighting::LoadTexture(m_resourceFolder + "/" + name).value_or("");
}

void ScenarioDataHolder::Load(const std::string& folderName) {
    if (!IsSafeFolderName(folderName)) {
        Log::Error("ScenarioDataHolder: refused the lighting folder name \"" + folderName + "\"");
        return;
    }
    // Only the folder changes; the texture names stay those of scenarioData. A map named "lm0" is
    // looked up as "day/lm0" before and "night/lm0" after a switch from "day" to "night".
    m_resourceFolder = folderName;
    Load();
}

void ScenarioDataHolder::Load() {
    const ScenarioData& data = scenarioData;
    // Under NonDirectional the shadow masks stay empty along with the direction maps, even when
    // scenarioData lists them.
    const bool directional = data.lightmapsMode != platform::LightmapsMode::NonDirectional;

    std::vector<platform::LightmapData> entries;
    entries.reserve(data.lightmaps.size());
    for (size_t i = 0; i < data.lightmaps.size(); ++i) {
        platform::LightmapData entry;
        entry.lightmapColor = TexturePath(data.lightmaps[i]);
        if (directional) {
            // Lists shorter than the colour maps' leave the missing maps empty.
            if (i < data.lightmapsDir.size()) entry.lightmapDir = TexturePath(data.lightmapsDir[i]);
            if (i < data.lightmapsShadow.size()) entry.shadowMask = TexturePath(data.lightmapsShadow[i]);
        }
        // An entry goes in even when its textures were not found, because lightmapIndex counts
        // positions in this list. Dropping entry 1 of 3 would make index 2 point past the end.
        entries.push_back(std::move(entry));
    }

    std::vector<platform::SphericalHarmonicsL2> probes;
    probes.reserve(data.lightProbes.size());
    for (const auto& sh : data.lightProbes) probes.push_back(sh.ToProbe());
    std::string why;
    // Refused probes do not stop the load; the reason is logged only when verbose is set.
    if (!Lighting::SetBakedProbes(std::move(probes), &why)) {
        Log::Warning(kProbeWarning);
        if (verbose) Log::Info("ScenarioDataHolder: " + why);
    }

    ApplyRendererInfos();
    ApplyTerrainInfos();
    ApplyAmbient();
    ApplyLights();

    // This point is reached even when the renderer or terrain pass broke off at a missing object,
    // since each catches its own NullReferenceError.
    Lighting::SetLightmapsMode(data.lightmapsMode);
    Lighting::SetLightmaps(std::move(entries));
}

void ScenarioDataHolder::ApplyRendererInfos() {
    // The try surrounds the whole loop, so the first missing renderer ends the pass: with five
    // records and the third one missing, the first two are applied and the last two are not.
    try {
        for (const RendererInfo& info : scenarioData.rendererInfos) {
            // Tested before the lookup, so a record without a lightmap may name a missing renderer
            // without ending the pass.
            if (info.lightmapIndex == platform::Renderer::kNoLightmap) continue;
            platform::Renderer* renderer = info.renderer.Get();
            if (!renderer) throw NullReferenceError("renderer");
            renderer->lightmapIndex = info.lightmapIndex;
            // A renderer in a static batch still takes the new index; only its scale and offset
            // are left alone.
            if (!renderer->isPartOfStaticBatch) {
                renderer->lightmapScaleOffset = info.lightmapOffsetScale;
            } else if (verbose) {
                Log::Info("Object " + renderer->gameObject().Name() +
                          " is part of static batch, skipping lightmap offset and scale.");
            }
        }
    } catch (const NullReferenceError&) {
        Log::Error(std::string(kApplyError) + kNullReference);
    }
}

void ScenarioDataHolder::ApplyTerrainInfos() {
    try {
        for (const TerrainInfo& info : scenarioData.terrainInfos) {
            platform::Terrain* terrain = info.terrain.Get();
            // Unlike the renderer pass, the lookup comes before the index test, so a missing
            // terrain ends this pass even when its record has no lightmap.
            if (!terrain) throw NullReferenceError("terrain");
            if (info.lightmapIndex != platform::Renderer::kNoLightmap) {
                terrain->lightmapIndex = info.lightmapIndex;
                terrain->lightmapScaleOffset = info.lightmapOffsetScale;
            } else {
                // The game is always playing here: the editor's preview is the only time it is not.
                terrain->castShadows = false;
            }
        }
    } catch (const NullReferenceError&) {
        Log::Error(std::string(kApplyError) + kNullReference);
    }
}

void ScenarioDataHolder::ApplyAmbient() {
    const AmbientData& a = scenarioData.ambientData;
    // `r` must stay a reference: assignments to a copy would be lost when the method returns.
    platform::RenderSettingsRecord& r = Lighting::renderSettings();
    r.skybox = a.skybox;
    r.ambientMode = a.ambientMode;
    r.ambientLight = a.ambientLight;
    r.ambientSkyColor = a.ambientSkyColor;
    r.ambientEquatorColor = a.ambientEquatorColor;
    r.ambientGroundColor = a.ambientGroundColor;
    r.fog = a.fog;
    r.fogMode = a.fogMode;
    r.fogColor = a.fogColor;
    r.fogDensity = a.fogDensity;
    r.fogStartDistance = a.fogStartDistance;
    r.fogEndDistance = a.fogEndDistance;
    r.sun = a.sun.AsRef();
    r.subtractiveShadowColor = a.subtractiveShadowColor;
}

void ScenarioDataHolder::ApplyLights() {
    // No list at all leaves the lights as they are, whereas an empty list still turns the baked
    // ones off.
    if (!scenarioData.lightDatas) return;
    // Lights baked for the set-up in force go dark; the new set-up's lights come on below.
    std::vector<platform::Ref<platform::Light>> lit;
    // The walk that turns lights off runs over this copy, so it does not depend on AllLights()
    // staying unchanged meanwhile, and a light destroyed on the way reads as none.
    for (platform::Light* light : platform::Light::AllLights()) lit.emplace_back(light);
    for (auto& light : lit)
        if (light && light->bakingOutput.isBaked) light->gameObject().SetActive(false);
    for (const LightData& record : *scenarioData.lightDatas) {
        platform::Light* light = record.light.Get();
        if (!light) {
            Log::Warning("ScenarioDataHolder: a light of the set-up is missing");
            continue;
        }
        // The baking state is set before the object is activated, so the light comes on with the
        // new values. A light that was already baked is turned off above and on again here.
        light->bakingOutput = record.ToBakingOutput();
        light->gameObject().SetActive(true);
    }
}

std::string ScenarioDataHolder::GetResourcesDirectory(const std::string& dir) {
    if (!IsSafeFolderName(dir)) return {};
    return ResourcesRoot() + "/" + dir + "/";
}

bool ScenarioDataHolder::CheckResourcesDirectoryExists(const std::string& dir) {
    const std::string path = GetResourcesDirectory(dir);
    std::error_code ec;
    // The error_code overload answers false for a path that cannot be examined, where the other
    // one would throw.
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool ScenarioDataHolder::CreateResourcesDirectory(const std::string& dir) {
    const std::string path = GetResourcesDirectory(dir);
    if (path.empty()) {
        Log::Error("ScenarioDataHolder: refused the folder name \"" + dir + "\"");
        return false;
    }
    return platform::FileSystem::EnsureFolder(path);
}

bool ScenarioDataHolder::WriteJsonFile(const std::string& path, const std::string& json) {
    std::string relative;
    if (!RelativeToResources(path, relative) || !IsSafeFileName(jsonFileName)) {
        Log::Error("ScenarioDataHolder: refused to write \"" + jsonFileName + "\" to \"" + path + "\"");
        return false;
    }
    // The path is rebuilt from the checked parts instead of reusing the caller's text, so `path`
    // may come with or without its final slash.
    const std::string file = ResourcesRoot() + "/" + relative + "/" + jsonFileName;
    if (!platform::FileSystem::WriteFileAtomic(file, json)) return false;
    // Set only after a successful write, so a failed one keeps the previous name.
    absoluteName = file;
    return true;
}

std::string ScenarioDataHolder::GetJsonFile(const std::string& file) {
    std::string relative;
    if (!RelativeToResources(file, relative)) {
        Log::Error("ScenarioDataHolder: refused to read \"" + file + "\"");
        return {};
    }
    // A file that cannot be read gives the same answer as an empty one, and LoadJsonData treats
    // both as no set-up.
    return platform::FileSystem::ReadFile(ResourcesRoot() + "/" + relative).value_or("");
}

bool ScenarioDataHolder::LoadJsonData() {
    const std::string dir = GetResourcesDirectory(m_resourceFolder);
    if (dir.empty() || !IsSafeFileName(jsonFileName)) {
        Log::Error("ScenarioDataHolder: refused to read \"" + jsonFileName + "\" in \"" + m_resourceFolder + "\"");
        return false;
    }
    const std::string file = dir + jsonFileName;
    const std::string text = GetJsonFile(file);
    if (text.empty()) {
        Log::Warning("ScenarioDataHolder: no lighting set-up at \"" + file + "\"");
        return false;
    }
    // Parsing fills a separate object, so an exception halfway through cannot leave scenarioData
    // partly overwritten.
    ScenarioData fresh;
    // Each BeginTree here needs its EndTree: the error path closes with nullptr, the success path
    // with the root from which object paths are found.
    platform::ObjectRefResolver::BeginTree();
    try {
        platform::ReadJson(nlohmann::json::parse(text), fresh, file);
    } catch (const std::exception& e) {
        platform::ObjectRefResolver::EndTree(nullptr);
        Log::Error("ScenarioDataHolder: " + file + ": " + e.what());
        return false;
    }
    platform::ObjectRefResolver::EndTree(gameObject().Root());
    scenarioData = std::move(fresh);
    return true;
}

}  // namespace gatehold
