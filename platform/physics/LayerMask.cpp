/*
 * Keeps one table of 32 layer names and turns names into layer numbers and masks by searching it.
 * The table is filled on first use, which also registers its return to the built-in names on an
 * engine reset.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {
using Names = std::array<std::string, LayerMask::kLayerCount>;
Names BuiltIn() {
    Names n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
Names& S() {
    static Names names = BuiltIn();
    static const bool registered = [] {
        Engine::RegisterReset([] { LayerMask::Reset(); });
        return true;
    }();
    (void)registered;
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    const Names& names = S();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return S()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
    const int holder = NameToLayer(name);
    // Giving a layer the name it already has passes and returns true.
    if (holder >= 0 && holder != layer) return false;  // one name, one layer
    S()[static_cast<size_t>(layer)] = name;
    return true;
}

int32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
    uint32_t mask = 0;
    for (const auto& n : names) {
        int layer = NameToLayer(n);
        // Unsigned, so that layer 31 can set the top bit. "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::Reset() { S() = BuiltIn(); }

}  // namespace gatehold::platform
