#pragma once
// Object layers by name and masks of layers. Layers are 0..31; the engine's own names come
// built in ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5) and the game
// names its own with SetLayerName.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace gatehold::platform {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int32_t kAllLayers = -1;
    // What queries test when given no mask: every layer but "Ignore Raycast".
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a layer (8..31 are the game's; the engine's own names can be changed too). False for
    // a layer out of range, an empty name, or a name another layer has.
    static bool SetLayerName(int layer, const std::string& name);
    // The mask of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string> names);
    // Whether `layer` is in `mask`; a layer out of range never is.
    static bool Contains(int32_t mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<uint32_t>(mask) >> layer) & 1u);
    }
    static int32_t MaskOf(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int32_t>(1u << layer) : 0;
    }

    static void Reset();
};

}  // namespace gatehold::platform
