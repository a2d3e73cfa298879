#pragma once
// Component types by name, so that scene and prefab data can attach them with their stored values.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/JsonVisit.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

// Hands a component the values stored for it; a component without a member list takes none.
template <class T>
void ApplyStoredValues(T& component, const nlohmann::json& values, const std::string& where) {
    if constexpr (requires(JsonReader& r) { component.Visit(r); }) {
        JsonReader reader(values, where);
        reader.Ignore("type");  // names the component, not one of its members
        component.Visit(reader);
        reader.Finish();
    } else {
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key() != "type") throw JsonReadError(where + "." + it.key() + ": unknown member");
    }
}

class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&, const nlohmann::json& values, const std::string& where)>;

    static void Register(const std::string& typeName, Factory factory);
    template <class T>
    static void Register() {
        Register(T::kTypeName, [](GameObject& go, const nlohmann::json& values, const std::string& where) -> Component* {
            return go.AddComponent<T>([&](T& c) { ApplyStoredValues(c, values, where); });
        });
    }
    static bool Has(const std::string& typeName);
    // Throws JsonReadError for an unknown type or bad values.
    static Component* Add(GameObject& object, const std::string& typeName, const nlohmann::json& values,
                          const std::string& where);
    static void Reset();
};

// Builds an object tree from data: {"name", "active", "layer", "position", "rotation", "scale",
// "components": [{"type": ..., values...}], "children": [...]}. A broken entry (a member, a
// component, a child) is logged naming `where`, the object and the member, and skipped; the rest
// is built. Throws JsonReadError, building nothing, when `data` is not an object at all.
// Object references read on the way (ObjectRef values, paths from the tree's root) are resolved
// once the whole tree is built, before it joins a running scene.
GameObject* BuildObjectFromData(const nlohmann::json& data, GameObject* parent, const std::string& where);
// Fills an existing root from the same data (its name and components and children).
void FillObjectFromData(GameObject& object, const nlohmann::json& data, const std::string& where);

}  // namespace gatehold::platform
