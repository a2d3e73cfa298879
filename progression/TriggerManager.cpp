#include "progression/TriggerManager.h"

#include <algorithm>

#include "platform/engine/EngineScopedState.h"

namespace gatehold {
namespace {

struct State {
    std::vector<std::string> names;
};

std::vector<std::string>& ArmedNames() { return platform::EngineScopedState<State>().names; }

}  // namespace

void TriggerManager::On(const std::string& name) {
    if (!IsOn(name)) ArmedNames().push_back(name);
}

void TriggerManager::Off(const std::string& name) { std::erase(ArmedNames(), name); }

bool TriggerManager::IsOn(const std::string& name) {
    const auto& names = ArmedNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& TriggerManager::Armed() { return ArmedNames(); }

}  // namespace gatehold
