#pragma once
#include <memory>
#include <string>

#include "framework/boot/SingletonMono.h"
#include "platform/Event.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/SceneManager.h"

namespace gatehold {

class AbstractLoadingView;

// Loads the game scene behind an optional loading view, then shows the view named for it.
class SceneLoader : public SingletonMono<SceneLoader> {
    GATEHOLD_TYPE(SceneLoader)
public:
    std::string sceneName;
    std::string viewOnLoad;
    std::string loadingView;
    float delayLoadScene = 1;
    float delayChangeView = 1;
    bool loadOnStart = false;
    // Raised once when the scene has loaded; its listeners are dropped after it fires.
    platform::Event<> onSceneLoaded;
    platform::Executer executer;
    platform::LoadSceneMode loadSceneMode = platform::LoadSceneMode::Single;
    std::shared_ptr<platform::AsyncOperation> asyncLoad;
    platform::Ref<AbstractLoadingView> _loadingView;
    bool loop = false;

    template <class V>
    void Visit(V& v) {
        v("sceneName", sceneName);
        v("viewOnLoad", viewOnLoad);
        v("loadingView", loadingView);
        v("delayLoadScene", delayLoadScene);
        v("delayChangeView", delayChangeView);
        v("loadOnStart", loadOnStart);
    }

    void LoadScene();
    void LoadScene(const std::string& scene, platform::LoadSceneMode mode);

protected:
    void Start() override;

private:
    platform::Routine LoadRoutine();
    void OnSceneLoaded();
    void OnActiveSceneChanged();
    void ShowViewOnLoad();
    void StartLoad();
    int sceneLoadedListener_ = 0;
    int activeSceneListener_ = 0;
};

}  // namespace gatehold
