/*
 * Converts the stored probe and light records into platform types, and supplies the enum checks
 * that the Visit methods use to refuse unknown values. Each check lists the accepted values by
 * name, so a new enum value is rejected on reading until it is added here.
 */
#include "presentation/animation/ScenarioData.h"

#include <algorithm>

namespace gatehold {

using platform::AmbientMode;
using platform::FogMode;
using platform::LightmapBakeType;
using platform::LightmapsMode;
using platform::MixedLightingMode;

platform::SphericalHarmonicsL2 SphericalHarmonics::ToProbe() const {
    platform::SphericalHarmonicsL2 probe;
    // Copies no more than both sides hold: a short list leaves the remaining probe coefficients at
    // their defaults, and a long one is cut.
    const size_t n = std::min(coefficients.size(), probe.coefficients.size());
    std::copy_n(coefficients.begin(), n, probe.coefficients.begin());
    return probe;
}

bool AmbientData::IsKnown(AmbientMode mode) {
    return mode == AmbientMode::Skybox || mode == AmbientMode::Trilight || mode == AmbientMode::Flat ||
           mode == AmbientMode::Custom;
}

bool AmbientData::IsKnown(FogMode mode) {
    return mode == FogMode::Linear || mode == FogMode::Exponential || mode == FogMode::ExponentialSquared;
}

// Carries over the baking settings but not the light reference, so the caller must pick the light
// to apply them to.
platform::LightBakingOutput LightData::ToBakingOutput() const {
    platform::LightBakingOutput out;
    out.probeOcclusionLightIndex = probeOcclusionLightIndex;
    out.occlusionMaskChannel = occlusionMaskChannel;
    out.lightmapBakeType = lightmapBakeType;
    out.mixedLightingMode = mixedLightingMode;
    out.isBaked = isBaked;
    return out;
}

bool LightData::IsKnown(LightmapBakeType type) {
    return type == LightmapBakeType::Realtime || type == LightmapBakeType::Baked || type == LightmapBakeType::Mixed;
}

bool LightData::IsKnown(MixedLightingMode mode) {
    return mode == MixedLightingMode::IndirectOnly || mode == MixedLightingMode::Shadowmask ||
           mode == MixedLightingMode::Subtractive;
}

bool ScenarioData::IsKnown(LightmapsMode mode) {
    return mode == LightmapsMode::NonDirectional || mode == LightmapsMode::CombinedDirectional;
}

}  // namespace gatehold
