#pragma once
// A scene holds root objects. Besides the loaded scenes there is one that survives scene loads
// and one that holds prefab templates and objects under construction, which never run.
#include <memory>
#include <string>
#include <vector>

namespace gatehold::platform {

class GameObject;

class Scene {
public:
    // Scenes are made by the engine (Engine::CreateScene) and the scene manager.
    Scene(std::string name, int handle, bool running) : name_(std::move(name)), handle_(handle), running_(running) {}
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    int Handle() const { return handle_; }
    // Objects of a running scene receive their hooks; prefab templates do not.
    bool IsRunning() const { return running_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t RootCount() const { return roots_.size(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    int handle_;
    bool running_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace gatehold::platform
