#pragma once
// The per-instance data hook of the instancing renderer: a component beside an instanced model
// that adds arrays of its own to the cache of the model's mesh and writes its values into them
// for its instance (a hero's tint, grayscale and brightness).
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

// The renderer's cache of one mesh's instances: per-instance arrays keyed by shader property.
struct InstanceVertexCache {
    int instanceCount = 0;
    std::map<std::string, std::vector<platform::Vector4>> vectorArrays;
    std::map<std::string, std::vector<float>> floatArrays;

    // The array of `property`, made with one entry per instance when the cache has none yet.
    std::vector<platform::Vector4>& VectorArray(const std::string& property) {
        auto& array = vectorArrays[property];
        if (array.size() < static_cast<size_t>(instanceCount)) array.resize(instanceCount);
        return array;
    }
    std::vector<float>& FloatArray(const std::string& property) {
        auto& array = floatArrays[property];
        if (array.size() < static_cast<size_t>(instanceCount)) array.resize(instanceCount);
        return array;
    }
};

class AnimationInstancingData : public platform::Component {
public:
    virtual void Initialize(InstanceVertexCache& vertexCache) = 0;
    virtual void UpdateInstanceArrays(InstanceVertexCache& vertexCache, int instanceIdx) = 0;
};

}  // namespace gatehold
