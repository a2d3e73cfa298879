#pragma once
// Scenes by name: data in config/Scenes/<name>.json, or builders registered by code. Loading is
// asynchronous: the load finishes at the start of a later frame, raising the active-scene and
// scene-loaded events before the operation reports itself done. A single load replaces every
// scene but the one that survives loads and makes the new scene active (the active-scene event
// gets none for the replaced scene, which is gone by then); an additive load adds the scene and
// leaves the active scene as it was.
#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"

namespace gatehold::platform {

class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    Event<> completed;

private:
    friend class SceneManager;
    std::string scene;
    LoadSceneMode mode = LoadSceneMode::Single;
    int framesLeft = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Frames a load takes before it finishes.
    static constexpr int kLoadFrames = 2;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    // None, with an error in the log, when the scene does not exist.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once; how the program opens its first scene. None when the scene does not exist.
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*, Scene*>& activeSceneChanged();

private:
    // Driven by the frame loop; Engine::Reset clears them.
    friend class Engine;
    static void ProcessPendingLoads();
    static void Reset();
    // Builds the scene whole, then lets its objects' hooks run and raises the events.
    static Scene* DoLoad(const std::string& name, LoadSceneMode mode);
};

}  // namespace gatehold::platform
