/*
 * Loads a scene by name in the background, behind a loading view if one is named, and then shows
 * the view chosen for the new scene. Start and both LoadScene calls lead to StartLoad, whose
 * routine waits out the delay, subscribes to the scene manager and feeds progress to the loading
 * view every frame. What follows the load hangs on the scene manager's signal, not on the
 * routine's end: OnSceneLoaded raises onSceneLoaded and brings in the next view.
 */
#include "framework/boot/SceneLoader.h"

#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/engine/Routine.h"
#include "presentation/views/AbstractLoadingView.h"
#include "presentation/views/ViewManager.h"

namespace gatehold {

using platform::SceneManager;

void SceneLoader::Start() {
    executer.Bind(&gameObject());
    if (loadOnStart) {
        // A load at start runs without a loading view, even if one is named.
        _loadingView = nullptr;
        StartLoad();
    }
}

void SceneLoader::LoadScene(const std::string& scene, platform::LoadSceneMode mode) {
    // Stays set, so a later LoadScene without arguments uses the same scene and mode.
    sceneName = scene;
    loadSceneMode = mode;
    LoadScene();
}

void SceneLoader::LoadScene() {
    // The boot may call this before Start has bound the executer.
    if (!executer.IsBound()) executer.Bind(&gameObject());
    if (loadingView.empty()) {
        if (sceneName.empty()) {
            platform::Log::Error("No Scene To load");
            return;
        }
        _loadingView = nullptr;
        StartLoad();
        return;
    }
    auto* views = ViewManager::Ins();
    if (views) views->Show(loadingView);
    // Looked up only after Show; the result is null if there is no view manager or the view is of
    // another kind.
    _loadingView = views ? views->FindView<AbstractLoadingView>(loadingView) : nullptr;
    if (!_loadingView) {
        // Better a load without its loading view than a boot that hangs.
        platform::Log::Error("Loading view '" + loadingView + "' is not a loading view; loading without it");
        StartLoad();
        return;
    }
    // The load waits for the show animation to end, and is dropped if this loader is gone by then.
    _loadingView->DoShowAnim([this, self = platform::Ref<SceneLoader>(this)] {
        if (self) StartLoad();
    });
}

void SceneLoader::StartLoad() { StartRoutine(LoadRoutine()); }

platform::Routine SceneLoader::LoadRoutine() {
    if (delayLoadScene > 0) co_await platform::WaitSeconds(delayLoadScene);
    // Subscribed after the delay and before the load begins, so scenes loaded during the delay are
    // not taken for this one.
    sceneLoadedListener_ = SceneManager::sceneLoaded().Add([this](platform::Scene*, platform::LoadSceneMode) { OnSceneLoaded(); });
    activeSceneListener_ = SceneManager::activeSceneChanged().Add([this](platform::Scene*, platform::Scene*) { OnActiveSceneChanged(); });
    platform::Trace::Emit("scene: loading \"" + sceneName + "\"");
    asyncLoad = SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
    if (!asyncLoad) {
        // Nothing was started, so OnSceneLoaded cannot be relied on to remove these.
        SceneManager::sceneLoaded().Remove(sceneLoadedListener_);
        SceneManager::activeSceneChanged().Remove(activeSceneListener_);
        co_return;
    }
    asyncLoad->completed.Add([this] { loop = false; });
    // Read after the listener is added, so a load that is already done skips the loop.
    loop = !asyncLoad->isDone;
    while (loop) {
        if (_loadingView) _loadingView->SetPercent(asyncLoad->progress);
        co_await platform::NextFrame();
    }
}

void SceneLoader::OnActiveSceneChanged() {
    if (_loadingView) _loadingView->SetPercent(1);
}

void SceneLoader::OnSceneLoaded() {
    // Removed first, so that a scene loaded later by someone else does not run this again.
    SceneManager::sceneLoaded().Remove(sceneLoadedListener_);
    SceneManager::activeSceneChanged().Remove(activeSceneListener_);
    platform::Trace::Emit("scene: \"" + sceneName + "\" loaded, raising onSceneLoaded to " +
                          std::to_string(onSceneLoaded.Count()) + " listeners");
    onSceneLoaded.Invoke();
    // Listeners serve one load only and must be added again for the next.
    onSceneLoaded.Clear();
    if (viewOnLoad.empty()) return;
    if (_loadingView) {
        // The next view waits until the loading view has hidden; delayChangeView counts only when
        // there is no loading view.
        _loadingView->DoHideAnim([this, self = platform::Ref<SceneLoader>(this)] {
            if (self) ShowViewOnLoad();
        });
    } else if (delayChangeView > 0) {
        executer.Delay(delayChangeView, [this] { ShowViewOnLoad(); });
    } else {
        ShowViewOnLoad();
    }
}

void SceneLoader::ShowViewOnLoad() {
    if (auto* views = ViewManager::Ins()) views->Show(viewOnLoad);
}

}  // namespace gatehold
