/*
 * Keeps the registered operations by type name, then operation name, in state obtained through
 * EngineScopedState. Registration fills it, and lookups only read it.
 */
#include "platform/engine/ComponentOperations.h"

#include <map>

#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {
namespace {
struct State {
    std::map<std::string, std::map<std::string, ComponentOperations::Operation>> types;
};
State& S() { return EngineScopedState<State>(); }
}  // namespace

void ComponentOperations::Add(const std::string& typeName, const std::string& name, Operation op) {
    // Registering the same type and name again replaces the earlier operation.
    S().types[typeName][name] = std::move(op);
}

const ComponentOperations::Operation* ComponentOperations::Find(const std::string& typeName, const std::string& name) {
    // Looked up with find because operator[] would insert an empty type, and HasType would then
    // report it as registered.
    auto type = S().types.find(typeName);
    if (type == S().types.end()) return nullptr;
    auto op = type->second.find(name);
    return op == type->second.end() ? nullptr : &op->second;
}

std::vector<std::string> ComponentOperations::Names(const std::string& typeName) {
    std::vector<std::string> names;
    if (auto type = S().types.find(typeName); type != S().types.end())
        for (auto& [name, op] : type->second) names.push_back(name);
    return names;
}

bool ComponentOperations::HasType(const std::string& typeName) { return S().types.count(typeName) > 0; }

}  // namespace gatehold::platform
