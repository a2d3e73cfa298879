/*
 * Keeps one process-wide record of baked lighting and render settings, and answers whether a
 * lightmap texture exists. The methods share the state behind S(), whose first use also registers
 * Reset with the engine. SetLightProbeCount has to come before SetBakedProbes, because the count
 * starts at -1 and the baked values must match it.
 */
#include "platform/Lighting.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {
struct State {
    RenderSettingsRecord render;
    std::vector<LightmapData> lightmaps;
    LightmapsMode mode = LightmapsMode::NonDirectional;
    int probeCount = -1;
    std::vector<SphericalHarmonicsL2> probes;
    std::set<std::string> textures;
};
State& S() {
    static State s;
    static const bool registered = [] {
        Engine::RegisterReset([] { Lighting::Reset(); });
        return true;
    }();
    (void)registered;
    return s;
}
}  // namespace

RenderSettingsRecord& Lighting::renderSettings() { return S().render; }

const std::vector<LightmapData>& Lighting::lightmaps() { return S().lightmaps; }
void Lighting::SetLightmaps(std::vector<LightmapData> lightmaps) { S().lightmaps = std::move(lightmaps); }
LightmapsMode Lighting::lightmapsMode() { return S().mode; }
void Lighting::SetLightmapsMode(LightmapsMode mode) { S().mode = mode; }

int Lighting::LightProbeCount() { return S().probeCount; }

void Lighting::SetLightProbeCount(int count) {
    // Earlier baked values are dropped: a count of 4 leaves four zeroed probes, while -5 is stored
    // as -1 and leaves an empty list.
    S().probeCount = count < 0 ? -1 : count;
    S().probes.assign(static_cast<size_t>(std::max(0, S().probeCount)), SphericalHarmonicsL2{});
}

bool Lighting::SetBakedProbes(std::vector<SphericalHarmonicsL2> probes, std::string* error) {
    State& s = S();
    std::string why;
    // A count of 0 is not a failure: an empty vector matches it and is installed.
    if (s.probeCount < 0)
        why = "the scene has no light probes";
    else if (static_cast<int>(probes.size()) != s.probeCount)
        why = "the scene has " + std::to_string(s.probeCount) + " light probes, not " + std::to_string(probes.size());
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    s.probes = std::move(probes);
    return true;
}

const std::vector<SphericalHarmonicsL2>& Lighting::bakedProbes() { return S().probes; }

void Lighting::RegisterTexture(const std::string& path) {
    if (!path.empty()) S().textures.insert(path);
}

std::optional<std::string> Lighting::LoadTexture(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Registered names match exactly and skip the path checks below, so they need no file on disk.
    if (S().textures.count(path)) return path;
    // Paths stay inside the config folder.
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return std::nullopt;
    // Whole components are compared: "a/../b" is refused, "a..b" is not.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    // The error code makes a failed lookup count as not found instead of throwing. The path is
    // returned without the extension that matched.
    for (const char* ext : {".png", ".exr"})
        if (std::filesystem::is_regular_file(Resources::ConfigRoot() + "/" + path + ext, ec)) return path;
    return std::nullopt;
}

void Lighting::Reset() { S() = State{}; }

}  // namespace gatehold::platform
