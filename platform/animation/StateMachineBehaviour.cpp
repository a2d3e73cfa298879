/*
 * Maps type names to makers and turns a stored behaviour entry into a factory that can build it
 * repeatedly. Types must be registered before a controller naming them is loaded, because
 * FactoryFor looks the maker up at once.
 */
#include "platform/animation/StateMachineBehaviour.h"

#include <map>

#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {
std::map<std::string, StateMachineBehaviours::Maker>& Makers() {
    static std::map<std::string, StateMachineBehaviours::Maker> makers;
    // Cleared with the engine, like the component types: the game registers its own again.
    static const bool registered = [] {
        Engine::RegisterReset([] { StateMachineBehaviours::Reset(); });
        return true;
    }();
    (void)registered;
    return makers;
}
}  // namespace

// A second registration under the same name replaces the first.
void StateMachineBehaviours::Register(const std::string& typeName, Maker maker) { Makers()[typeName] = std::move(maker); }

bool StateMachineBehaviours::Has(const std::string& typeName) { return Makers().count(typeName) > 0; }

void StateMachineBehaviours::Reset() { Makers().clear(); }

StateMachineBehaviourFactory StateMachineBehaviours::FactoryFor(const nlohmann::json& entry, const std::string& where) {
    const std::optional<std::string> named = EntryTypeName(entry);
    if (!named) throw JsonReadError(where + ": expected an object with a \"$type\" (or \"type\")");
    const std::string& type = *named;
    auto it = Makers().find(type);
    if (it == Makers().end()) throw JsonReadError(where + ": unknown state behaviour type \"" + type + "\"");
    // Copied out of the map so that the factory keeps working after Reset or a new registration.
    Maker maker = it->second;
    const std::string here = where + "(" + type + ")";
    maker(entry, here);  // bad values fail here, while the controller loads
    // Captures by value, so each call builds a separate instance from the same stored entry.
    return [maker, entry, here] { return maker(entry, here); };
}

}  // namespace gatehold::platform
