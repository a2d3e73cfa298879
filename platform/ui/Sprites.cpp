#include "platform/ui/Sprites.h"

#include <map>

#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {
std::map<std::string, Vector2>& Sizes() {
    static std::map<std::string, Vector2> sizes;
    static const bool registered = [] {
        Engine::RegisterReset([] { Sprites::Reset(); });
        return true;
    }();
    (void)registered;
    return sizes;
}
}  // namespace

void Sprites::SetSize(const std::string& name, Vector2 size) { Sizes()[name] = size; }
Vector2 Sprites::Size(const std::string& name) {
    auto it = Sizes().find(name);
    return it == Sizes().end() ? kUnknownSize : it->second;
}
void Sprites::Reset() { Sizes().clear(); }

}  // namespace gatehold::platform
