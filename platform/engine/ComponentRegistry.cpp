/*
 * Keeps a process-wide table from type name to the functions that make, write and replay
 * components, and builds object trees from JSON with its help. The two build functions at the end
 * open a TreeFrame, then FillTree and BuildChild call each other down the tree, and Add looks up
 * the factory for a component entry. Failures travel as exceptions up to the nearest LoadEntry,
 * which logs them and lets the siblings go on. Types must be registered before data naming them is
 * loaded.
 */
#include "platform/engine/ComponentRegistry.h"

#include <map>
#include <optional>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {
// Built on first call, so registrations made during static initialization elsewhere find it ready.
// The map keeps names sorted, which gives TypeNames its order, and its nodes stay put, so a
// pointer from Find survives later registrations until Reset.
std::map<std::string, ComponentRegistry::Entry>& Entries() {
    static std::map<std::string, ComponentRegistry::Entry> entries;
    return entries;
}

uint64_t& GenerationCount() {
    static uint64_t generation = 0;
    return generation;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory, Writer write, RefLister refs, Recorder record,
                                 Replayer replay) {
    ++GenerationCount();
    Entries()[typeName] = Entry{std::move(factory), std::move(write), std::move(refs), std::move(record), std::move(replay)};
}
bool ComponentRegistry::Has(const std::string& typeName) { return Entries().count(typeName) > 0; }
void ComponentRegistry::Reset() {
    // Moves on instead of returning to zero, so a generation noted earlier does not come up again:
    // two registrations and a reset give 3, not 0.
    ++GenerationCount();
    Entries().clear();
}
uint64_t ComponentRegistry::Generation() { return GenerationCount(); }

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& typeName) {
    auto it = Entries().find(typeName);
    return it == Entries().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (auto& [name, entry] : Entries()) names.push_back(name);
    return names;
}

Component* ComponentRegistry::Add(GameObject& object, const std::string& typeName, const nlohmann::json& values,
                                  const std::string& where) {
    const Entry* entry = Find(typeName);
    if (!entry) throw JsonReadError(where + ": unknown component type \"" + typeName + "\"");
    return entry->make(object, values, where);
}

namespace {
// One entry of an object's data: a broken one is logged and the rest of the object still loads.
template <class F>
void LoadEntry(F&& load) {
    try {
        load();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

GameObject* BuildChild(const nlohmann::json& data, GameObject* parent, const std::string& where);

// Fills one object of a tree; its children are filled within the same tree, so their object
// references resolve against the tree's root.
void FillTree(GameObject& object, const nlohmann::json& data, const std::string& where) {
    if (!data.is_object()) throw JsonReadError(where + ": expected an object");
    std::string name = object.Name();
    // Read ahead of the loop because later messages contain the name: `where` "Shop" and name
    // "Row" give "Shop/Row", and a bad layer is reported at "Shop/Row.layer". Without this member
    // the object keeps its present name.
    if (auto it = data.find("name"); it != data.end()) LoadEntry([&] { ReadJsonValue(*it, name, where + ".name"); });
    object.SetName(name);
    const std::string here = where + "/" + name;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name" || key == "components" || key == "children" || key == "prefab") continue;
        // Values are read into a local first, so a read that throws skips the setter and leaves
        // the object's own value alone.
        LoadEntry([&] {
            if (key == "active") {
                bool active = true;
                ReadJsonValue(*it, active, here + ".active");
                object.SetActive(active);
            } else if (key == "layer") {
                int layer = 0;
                ReadJsonValue(*it, layer, here + ".layer");
                object.SetLayer(layer);
            } else if (key == "position") {
                Vector3 v;
                ReadJsonValue(*it, v, here + ".position");
                object.transform.SetLocalPosition(v);
            } else if (key == "rotation") {
                Vector3 v;
                ReadJsonValue(*it, v, here + ".rotation");
                object.transform.SetLocalEulerAngles(v);
            } else if (key == "scale") {
                Vector3 v;
                ReadJsonValue(*it, v, here + ".scale");
                object.transform.SetLocalScale(v);
            } else {
                throw JsonReadError(here + "." + key + ": unknown member");
            }
        });
    }
    // Attached after the loop above, whatever order the data has, so a factory already finds the
    // object's name, active state, layer and transform set.
    if (auto comps = data.find("components"); comps != data.end()) {
        if (!comps->is_array()) {
            Log::Error(here + ".components: expected a list");
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                LoadEntry([&] {
                    const auto& c = (*comps)[i];
                    std::string cwhere = here + ".components[" + std::to_string(i) + "]";
                    const std::optional<std::string> type = EntryTypeName(c);
                    if (!type) throw JsonReadError(cwhere + ": expected an object with a \"$type\" (or \"type\")");
                    ComponentRegistry::Add(object, *type, c, cwhere + "(" + *type + ")");
                });
            }
        }
    }
    if (auto children = data.find("children"); children != data.end()) {
        if (!children->is_array()) {
            Log::Error(here + ".children: expected a list");
        } else {
            for (size_t i = 0; i < children->size(); ++i)
                LoadEntry([&] { BuildChild((*children)[i], &object, here); });
        }
    }
}

// A child entry that names a prefab is that prefab's tree (its own paths resolved within it),
// with the entry's other members applied over it as part of the enclosing tree.
GameObject* BuildChild(const nlohmann::json& data, GameObject* parent, const std::string& where) {
    if (!data.is_object()) throw JsonReadError(where + ": expected an object");
    GameObject* object = GameObject::Create("GameObject", parent);
    if (auto prefab = data.find("prefab"); prefab != data.end()) {
        std::string path;
        LoadEntry([&] { ReadJsonValue(*prefab, path, where + ".prefab"); });
        if (!path.empty()) {
            std::string error;
            if (!Resources::FillFromPrefab(path, *object, error)) {
                // The object already hangs under its parent, so it is taken out again before the
                // error goes up; otherwise the parent would keep an empty or half-filled child.
                Engine::DestroyImmediate(object);
                throw JsonReadError(where + ".prefab: " + error);
            }
        }
    }
    // Applied after the prefab so that the entry's values win. Its components and children are
    // added to those the prefab brought.
    FillTree(*object, data, where);
    return object;
}

// Object references read while the tree builds resolve once it is complete.
class TreeFrame {
public:
    TreeFrame() { ObjectRefResolver::BeginTree(); }
    ~TreeFrame() {
        // Reached when building threw before End: the begun tree is closed without a root, which
        // keeps BeginTree and EndTree paired.
        if (!ended_) ObjectRefResolver::EndTree(nullptr);
    }
    void End(GameObject& root) {
        // Set before the call, so that if EndTree throws, the destructor does not end the tree a
        // second time.
        ended_ = true;
        ObjectRefResolver::EndTree(&root);
    }

private:
    bool ended_ = false;
};
}  // namespace

void FillObjectFromData(GameObject& object, const nlohmann::json& data, const std::string& where) {
    TreeFrame frame;
    FillTree(object, data, where);
    frame.End(object);
}

GameObject* BuildObjectFromData(const nlohmann::json& data, GameObject* parent, const std::string& where) {
    // FillTree makes the same check, but only after Create would have left an object under the
    // parent.
    if (!data.is_object()) throw JsonReadError(where + ": expected an object");
    TreeFrame frame;
    GameObject* object = GameObject::Create("GameObject", parent);
    FillTree(*object, data, where);
    frame.End(*object);
    return object;
}

}  // namespace gatehold::platform
