#include "progression/TriggerManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace gatehold {
namespace {

std::vector<std::string>& ArmedNames() {
    static std::vector<std::string> names;
    static const bool registered = [] {
        platform::Engine::RegisterReset([] { ArmedNames().clear(); });
        return true;
    }();
    (void)registered;
    return names;
}

}  // namespace

void TriggerManager::On(const std::string& name) {
    if (!IsOn(name)) ArmedNames().push_back(name);
}

bool TriggerManager::IsOn(const std::string& name) {
    const auto& names = ArmedNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& TriggerManager::Armed() { return ArmedNames(); }

}  // namespace gatehold
