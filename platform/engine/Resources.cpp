#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefabPlan.h"
#include "platform/engine/TreeCopy.h"

namespace gatehold::platform {
namespace {
struct Builder {
    Resources::PrefabBuilder build;
    // Made from a file's object data, so what it builds is the data's values and nothing else.
    bool fromData = false;
};
// A data prefab's clones are made from the plan of its first clone (see PrefabPlan).
struct PlanSlot {
    std::unique_ptr<PrefabPlan> plan;
    // The prefab's build cannot be planned (it runs code, or logs what is wrong with its data
    // each time it is built): every clone is built from the prefab.
    bool unplannable = false;
};
struct State {
    std::map<std::string, Builder> builders;
    std::map<std::string, Ref<GameObject>> templates;
    std::map<std::string, PlanSlot> plans;
    // The prefabs being built, outermost first: a prefab that names itself among its children
    // would never end.
    std::vector<std::string> building;
    // Counts the runs of builders registered by code.
    uint64_t codeBuilds = 0;
    std::string configRoot = GATEHOLD_CONFIG_DIR;
};
State& S() {
    // Kept to the end of the process: the plans' values hold object references, whose
    // destructors use the reference resolver's own state.
    static State* s = new State;
    return *s;
}

// A prefab's builder: the registered one, else object data under config/Prefabs.
// A data prefab's file is read once and kept as a builder, so pools do not parse it per clone.
// None, with the reason in the log, when there is no such prefab or its file is not JSON.
const Builder* FindBuilder(const std::string& path) {
    auto& s = S();
    if (auto it = s.builders.find(path); it != s.builders.end()) return &it->second;
    std::optional<nlohmann::json> data;
    try {
        data = Resources::LoadJson("Prefabs/" + path);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
    if (!data) return nullptr;
    std::string where = "Prefabs/" + path + ".json";
    auto [it, added] = s.builders.emplace(
        path, Builder{[data = std::move(*data), where](GameObject& root) { FillObjectFromData(root, data, where); }, true});
    return &it->second;
}

// Runs a prefab's builder on `root`; false, with the reason in `error`, when it throws or the
// prefab is already being built further out.
bool RunBuilder(const std::string& path, const Builder& builder, GameObject& root, std::string& error) {
    auto& building = S().building;
    if (std::find(building.begin(), building.end(), path) != building.end()) {
        error = "prefab \"" + path + "\" would contain itself";
        return false;
    }
    building.push_back(path);
    if (!builder.fromData) ++S().codeBuilds;
    bool built = true;
    try {
        builder.build(root);
    } catch (const std::exception& e) {
        error = e.what();
        built = false;
    }
    building.pop_back();
    return built;
}

GameObject* Build(const std::string& path, const Builder& builder, const std::string& name) {
    GameObject* root = GameObject::CreateIn(Engine::TemplateScene(), name);
    std::string error;
    if (!RunBuilder(path, builder, *root, error)) {
        Log::Error("Cannot build prefab \"" + path + "\": " + error);
        Engine::DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fresh build of the prefab for a clone, in the template scene: from the prefab's plan when it
// has one, else by running its builder (and, the first time, planning what that made).
GameObject* BuildClone(const std::string& path, const Builder& builder) {
    auto& s = S();
    PlanSlot& slot = s.plans[path];
    if (slot.plan && slot.plan->Generation() != ComponentRegistry::Generation()) slot = PlanSlot{};
    if (slot.plan) {
        try {
            return slot.plan->Build(Engine::TemplateScene());
        } catch (const std::logic_error&) {
            slot = PlanSlot{};
            slot.unplannable = true;
        }
    }
    // A build that logs nothing made exactly what its data says; one that logs must log again
    // for each clone. With the log switched off nothing can tell, so the planning waits.
    const bool plan = builder.fromData && !slot.unplannable && Log::Enabled();
    size_t lines = 0;
    const int sink = plan ? Log::AddSink([&lines](LogLevel, const std::string&) { ++lines; }) : 0;
    const uint64_t codeBuilds = s.codeBuilds;
    GameObject* clone = Build(path, builder, BaseName(path));
    if (plan) Log::RemoveSink(sink);
    if (!plan) return clone;
    if (clone && lines == 0 && s.codeBuilds == codeBuilds) {
        // Looked up again: the build may have added slots for the prefabs it holds.
        PlanSlot& built = s.plans[path];
        built.plan = PrefabPlan::Record(*clone);
        built.unplannable = !built.plan;
    } else {
        s.plans[path].unplannable = true;
    }
    return clone;
}
}  // namespace

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    S().builders[path] = Builder{std::move(builder), false};
    S().templates.erase(path);
    // Other prefabs may hold this one.
    S().plans.clear();
}

bool Resources::HasPrefab(const std::string& path) {
    return S().builders.count(path) > 0 || std::filesystem::exists(FilePath("Prefabs/" + path));
}

GameObject* Resources::LoadPrefab(const std::string& path) {
    auto& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end() && it->second) return it->second.Get();
    const Builder* builder = FindBuilder(path);
    if (!builder) return nullptr;
    GameObject* root = Build(path, *builder, BaseName(path));
    if (!root) return nullptr;
    root->prefabPath_ = path;
    s.templates[path] = Ref<GameObject>(root);
    return root;
}

GameObject* Resources::Instantiate(GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the object to clone is none");
        return nullptr;
    }
    const std::string path = original->prefabPath_;
    GameObject* clone = nullptr;
    if (path.empty()) {
        clone = CopyObjectTree(*original, Engine::TemplateScene());
    } else {
        GameObject* source = LoadPrefab(path);
        const Builder* builder = FindBuilder(path);
        if (!builder || !source) return nullptr;
        clone = BuildClone(path, *builder);
        if (!clone) return nullptr;
        clone->prefabPath_ = path;
        clone->prefabSource_ = Ref<GameObject>(source);
    }
    // Named after the original even when the prefab's data names its root.
    clone->SetName(original->Name() + "(Clone)");
    clone->activeSelf_ = original->ActiveSelf();
    clone->RefreshActiveInHierarchy();
    Transform& from = original->transform;
    if (parent && !worldPositionStays) {
        clone->transform.SetLocalPosition(from.LocalPosition());
        clone->transform.SetLocalRotation(from.LocalRotation());
        clone->transform.SetLocalScale(from.LocalScale());
    } else {
        // The clone starts where the original is in the world (the clone is a root for now).
        clone->transform.SetLocalPosition(from.Position());
        clone->transform.SetLocalRotation(from.Rotation());
        clone->transform.SetLocalScale(from.LossyScale());
    }
    if (parent) {
        clone->SetParent(parent, worldPositionStays);
    } else {
        clone->MoveToScene(Engine::ActiveScene());
        Engine::SyncTree(*clone);
    }
    return clone;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    GameObject* prefab = LoadPrefab(path);
    if (!prefab) {
        Log::Error("Instantiate: no prefab at \"" + path + "\"");
        return nullptr;
    }
    return Instantiate(prefab, parent);
}

bool Resources::FillFromPrefab(const std::string& path, GameObject& root, std::string& error) {
    const Builder* builder = FindBuilder(path);
    if (!builder) {
        error = "no prefab at \"" + path + "\"";
        return false;
    }
    root.SetName(BaseName(path));
    return RunBuilder(path, *builder, root, error);
}

void Resources::SetConfigRoot(const std::string& dir) { S().configRoot = dir; }
const std::string& Resources::ConfigRoot() { return S().configRoot; }

std::string Resources::FilePath(const std::string& resourcePath) { return S().configRoot + "/" + resourcePath + ".json"; }

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath) {
    const std::string file = FilePath(resourcePath);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e400) is not a syntax error but fails the same parse.
        throw JsonReadError(resourcePath + ".json: not valid JSON: " + e.what());
    }
}

void Resources::Reset() { S() = State{}; }

}  // namespace gatehold::platform
