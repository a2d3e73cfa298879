/*
 * Appends each named call to a per-engine list, without a lock, so that callers can read back what
 * was asked and in which order.
 */
#include "platform/services/NativeAdPlugin.h"

#include <algorithm>

#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {

namespace {
struct PluginState {
    std::vector<NativeAdPlugin::Call> calls;
};
PluginState& State() { return EngineScopedState<PluginState>(); }
}  // namespace

void NativeAdPlugin::CallJavaFunc(const std::string& name, const std::vector<std::string>& args) {
    State().calls.push_back({name, args});
}

std::vector<NativeAdPlugin::Call> NativeAdPlugin::Calls() { return State().calls; }

int NativeAdPlugin::CountOf(const std::string& name) {
    const auto& calls = State().calls;
    // Matches the exact name whatever the arguments, and gives 0 for a name not called.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&name](const Call& c) { return c.name == name; }));
}

}  // namespace gatehold::platform
