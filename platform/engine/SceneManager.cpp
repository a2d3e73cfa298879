#include "platform/engine/SceneManager.h"

#include <filesystem>
#include <map>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {
struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*, Scene*> activeSceneChanged;
};
State& S() {
    static State s;
    return s;
}

// The scene's builder: the registered one, else the scene's data file. A file that cannot be
// read is logged here (naming the file), so `reported` tells the caller not to log again.
std::optional<SceneManager::Builder> FindBuilder(const std::string& name, bool& reported) {
    reported = false;
    if (auto it = S().builders.find(name); it != S().builders.end()) return it->second;
    std::optional<nlohmann::json> data;
    try {
        data = Resources::LoadJson("Scenes/" + name);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        reported = true;
        return std::nullopt;
    }
    if (!data) return std::nullopt;
    const std::string where = "Scenes/" + name + ".json";
    return SceneManager::Builder([data = std::move(*data), where](Scene&) {
        if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
            throw JsonReadError(where + ": expected {\"objects\": [...]}");
        const auto& objects = data["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            // One broken object does not stop the rest of the scene.
            try {
                BuildObjectFromData(objects[i], nullptr, where);
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
    });
}

// Listeners are the game's code: one that throws is logged and the load goes on.
template <class E, class... Args>
void Raise(E& event, const char* name, Args... args) {
    try {
        event.Invoke(args...);
    } catch (const std::exception& e) {
        Log::Error(std::string("A ") + name + " listener threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("A ") + name + " listener threw an unknown error");
    }
}

bool IsLoaded(Scene* scene) {
    for (Scene* s : Engine::LoadedScenes())
        if (s == scene) return true;
    return false;
}

}  // namespace

Scene* SceneManager::DoLoad(const std::string& name, LoadSceneMode mode) {
    bool reported = false;
    auto builder = FindBuilder(name, reported);
    if (!builder) {
        if (!reported) Log::Error("Scene '" + name + "' couldn't be loaded because it does not exist");
        return nullptr;
    }
    Scene* previous = Engine::ActiveScene();
    // Made first, so that unloading the old scenes leaves no stand-in scene behind. The scene's
    // objects are built whole before any of their hooks run, as stored scenes are.
    Scene* scene = Engine::CreateScene(name);
    Engine::SetSceneRunning(scene, false);
    if (mode == LoadSceneMode::Single) {
        for (Scene* s : Engine::LoadedScenes())
            if (s != Engine::PersistentScene() && s != scene) Engine::UnloadScene(s);
    }
    // The builder's new root objects land in the scene being built.
    Engine::SetActiveScene(scene);
    try {
        (*builder)(*scene);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    // An additive load leaves the active scene as it was, as the engine does.
    const bool becomesActive = mode == LoadSceneMode::Single || !IsLoaded(previous);
    if (!becomesActive) Engine::SetActiveScene(previous);
    Engine::SetSceneRunning(scene, true);
    for (GameObject* root : scene->GetRootGameObjects()) {
        Ref<GameObject> ref(root);
        if (ref) Engine::SyncTree(*root);
    }
    // A replaced scene is gone by now: listeners get none rather than a dangling scene.
    if (becomesActive) Raise(S().activeSceneChanged, "activeSceneChanged", IsLoaded(previous) ? previous : nullptr, scene);
    Raise(S().sceneLoaded, "sceneLoaded", scene, mode);
    return scene;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::Exists(const std::string& name) {
    return S().builders.count(name) > 0 || std::filesystem::exists(Resources::FilePath("Scenes/" + name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it does not exist");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    op->mode = mode;
    op->framesLeft = kLoadFrames;
    S().pending.push_back(op);
    return op;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return DoLoad(name, mode); }

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return S().sceneLoaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return S().activeSceneChanged; }

void SceneManager::ProcessPendingLoads() {
    auto pending = S().pending;
    for (auto& op : pending) {
        if (--op->framesLeft > 0) {
            op->progress = 0.9f * static_cast<float>(kLoadFrames - op->framesLeft) / kLoadFrames;
            continue;
        }
        std::erase(S().pending, op);
        DoLoad(op->scene, op->mode);
        op->progress = 1;
        op->isDone = true;
        Raise(op->completed, "completed");
    }
}

void SceneManager::Reset() { S() = State{}; }

}  // namespace gatehold::platform
