#pragma once
// Component types by name, so that scene and prefab data can attach them with their stored values.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRefCollector.h"

namespace gatehold::platform {

// Hands a component the values stored for it; a component without a member list takes none.
template <class T>
void ApplyStoredValues(T& component, const nlohmann::json& values, const std::string& where) {
    ReadEntryValues(component, values, where);
}

class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&, const nlohmann::json& values, const std::string& where)>;
    // A component's stored values as an entry of its type: "$type" and its members.
    using Writer = std::function<nlohmann::json(Component&)>;
    // The object references among a component's stored values, in member order.
    using RefLister = std::function<void(Component&, std::vector<ObjectRefBase*>&)>;
    // A component's stored values as they stand (false when they cannot all be kept), and a new
    // component of the type on an object, handed such values the way a factory hands it data.
    using Recorder = std::function<bool(Component&, ValueTape&)>;
    using Replayer = std::function<Component*(GameObject&, const ValueTape&)>;
    struct Entry {
        Factory make;
        Writer write;
        RefLister refs;
        Recorder record;
        Replayer replay;
    };

    // A type registered with a factory alone can be loaded but not copied.
    static void Register(const std::string& typeName, Factory factory, Writer write = {}, RefLister refs = {},
                         Recorder record = {}, Replayer replay = {});
    template <class T>
    static void Register() {
        Register(
            T::kTypeName,
            [](GameObject& go, const nlohmann::json& values, const std::string& where) -> Component* {
                return go.AddComponent<T>([&](T& c) { ApplyStoredValues(c, values, where); });
            },
            [](Component& c) {
                nlohmann::json out = nlohmann::json::object();
                if constexpr (requires(T& t, JsonWriter& w) { t.Visit(w); }) {
                    JsonWriter writer;
                    static_cast<T&>(c).Visit(writer);
                    out = std::move(writer.Result());
                }
                out[kEntryTypeKey] = T::kTypeName;
                return out;
            },
            [](Component& c, std::vector<ObjectRefBase*>& out) {
                if constexpr (requires(T& t, ObjectRefCollector& r) { t.Visit(r); }) {
                    ObjectRefCollector collector(out);
                    static_cast<T&>(c).Visit(collector);
                }
            },
            [](Component& c, ValueTape& tape) {
                if constexpr (requires(T& t, ValueTape& r) { t.Visit(r); }) static_cast<T&>(c).Visit(tape);
                return tape.Usable();
            },
            [](GameObject& go, const ValueTape& tape) -> Component* {
                return go.AddComponent<T>([&](T& c) {
                    if constexpr (requires(T& t, JsonReader& r) { t.Visit(r); }) {
                        JsonReader reader(tape);
                        c.Visit(reader);
                        reader.Finish();
                    }
                });
            });
    }
    // Counts every registration: what was worked out from the registered types (a prefab's
    // ready-made build) holds while it stays the same.
    static uint64_t Generation();
    static bool Has(const std::string& typeName);
    static const Entry* Find(const std::string& typeName);
    // Every registered type's name, in name order.
    static std::vector<std::string> TypeNames();
    // Throws JsonReadError for an unknown type or bad values.
    static Component* Add(GameObject& object, const std::string& typeName, const nlohmann::json& values,
                          const std::string& where);
    static void Reset();
};

// Builds an object tree from data: {"name", "active", "layer", "position", "rotation", "scale",
// "components": [{"$type": ..., values...}], "children": [...]}; a child may instead name a
// prefab ({"prefab": "UI/Cells/Item", ...}), built in its place, the entry's other members applied
// over it. A broken entry (a member, a
// component, a child) is logged naming `where`, the object and the member, and skipped; the rest
// is built. Throws JsonReadError, building nothing, when `data` is not an object at all.
// Object references read on the way (ObjectRef values, paths from the tree's root) are resolved
// once the whole tree is built, before it joins a running scene.
GameObject* BuildObjectFromData(const nlohmann::json& data, GameObject* parent, const std::string& where);
// Fills an existing root from the same data (its name and components and children).
void FillObjectFromData(GameObject& object, const nlohmann::json& data, const std::string& where);

}  // namespace gatehold::platform
