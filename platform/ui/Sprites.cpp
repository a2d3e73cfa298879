/*
 * Keeps sprite sizes by name in a table that each call fetches from engine-scoped state.
 */
#include "platform/ui/Sprites.h"

#include <map>

#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {
namespace {
struct State {
    std::map<std::string, Vector2> sizes;
};
std::map<std::string, Vector2>& Sizes() { return EngineScopedState<State>().sizes; }
}  // namespace

void Sprites::SetSize(const std::string& name, Vector2 size) { Sizes()[name] = size; }
Vector2 Sprites::Size(const std::string& name) {
    // Searches without inserting, so asking for an unknown name adds no entry.
    auto it = Sizes().find(name);
    return it == Sizes().end() ? kUnknownSize : it->second;
}
void Sprites::Reset() { Sizes().clear(); }

}  // namespace gatehold::platform
