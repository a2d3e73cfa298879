/*
 * Checks how a scene loader brings in a scene and then shows a view, with or without a loading
 * view in between. The fixture registers a scene and three view prefabs, each test makes a loader
 * with its own delays, asks for the load and steps frames, and the trace and log recorders tell
 * what happened and in which frame. Frame checks are relative to the frame of the request, because
 * the loader has already lived through one frame by then.
 */
#include <gtest/gtest.h>

#include "framework/boot/SceneLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "presentation/views/LoadingView.h"
#include "presentation/views/ViewManager.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::LogLevel;
using platform::Resources;
using platform::SceneManager;
using platform::Time;

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("Game", [](platform::Scene&) { GameObject::Create("World"); });
        // Views are asked for by short names, and "Menu" is found under "UI/Views/MenuView". A new
        // name used in a test needs a prefab path of the same form.
        Resources::RegisterPrefab("UI/Views/MenuView", [](GameObject& root) {
            root.AddComponent<View>([](View& v) { v.name = "Menu"; });
        });
        Resources::RegisterPrefab("UI/Views/LoadView", [](GameObject& root) {
            root.AddComponent<LoadingView>([](LoadingView& v) { v.name = "Load"; });
        });
        // A view that is not a loading view.
        Resources::RegisterPrefab("UI/Views/PlainView", [](GameObject& root) {
            root.AddComponent<View>([](View& v) { v.name = "Plain"; });
        });
    }

    SceneLoader* MakeLoader(const std::string& loadingView, float delayLoad, float delayView) {
        auto* loader = GameObject::Create("SceneLoader")->AddComponent<SceneLoader>([&](SceneLoader& l) {
            l.sceneName = "Game";
            l.viewOnLoad = "Menu";
            l.loadingView = loadingView;
            l.delayLoadScene = delayLoad;
            l.delayChangeView = delayView;
        });
        // The step is 1/60 of a second, the length the frame counts in the delay test rest on.
        Engine::Step(1.0 / 60);  // its first frame
        return loader;
    }

    // As members these exist before SetUp runs, so they also record what happens while the loader
    // is being made.
    test::TraceRecorder trace;
    test::LogRecorder log;
};

TEST_F(SceneLoaderTest, WithoutALoadingViewTheViewShowsInTheCallbackThatReportsTheLoad) {
    auto* loader = MakeLoader("", 0, 0);
    // Starts as true so that a listener that is never called fails the check below.
    bool shownDuringCallback = true;
    loader->onSceneLoaded.Add([&] { shownDuringCallback = ViewManager::Ins()->CurrentShow("Menu"); });
    loader->LoadScene();
    const int64_t asked = Time::frameCount();
    Engine::StepFrames(SceneManager::kLoadFrames + 2);
    EXPECT_FALSE(shownDuringCallback) << "listeners run before the view is shown";
    EXPECT_TRUE(ViewManager::Ins()->CurrentShow("Menu"));
    EXPECT_EQ(trace.FrameOf("view: \"Menu\" shown"), trace.FrameOf("\"Game\" loaded"));
    EXPECT_EQ(trace.FrameOf("\"Game\" loaded"), asked + SceneManager::kLoadFrames);
    EXPECT_NE(Engine::FindGameObject("World"), nullptr);
    // The loader must outlive the scene it leaves, since it still has the view to show after the
    // switch.
    EXPECT_TRUE(loader->gameObject().SurvivesSceneLoad());
}

TEST_F(SceneLoaderTest, DelaysWaitGameSecondsBeforeTheLoadAndBeforeTheView) {
    // At 60 frames a second, 1 second is 60 frames before the load starts and 0.5 seconds is 30
    // frames between the loaded scene and the view.
    auto* loader = MakeLoader("", 1, 0.5f);
    loader->LoadScene();
    const int64_t asked = Time::frameCount();
    Engine::StepFrames(120);
    const int64_t loaded = trace.FrameOf("\"Game\" loaded");
    EXPECT_EQ(trace.FrameOf("scene: loading"), asked + 60);
    EXPECT_EQ(loaded, asked + 60 + SceneManager::kLoadFrames);
    EXPECT_EQ(trace.FrameOf("view: \"Menu\" shown"), loaded + 30);
}

TEST_F(SceneLoaderTest, OnSceneLoadedFiresOnceAndDropsItsListeners) {
    auto* loader = MakeLoader("", 0, 0);
    int calls = 0;
    loader->onSceneLoaded.Add([&] { ++calls; });
    loader->LoadScene();
    Engine::StepFrames(5);
    // The second load really takes place, as the trace count of 2 shows, but the listener was
    // dropped after the first and is not called again.
    loader->LoadScene();
    Engine::StepFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(trace.Count("\"Game\" loaded"), 2);
}

TEST_F(SceneLoaderTest, TheLoadingViewShowsProgressThenHidesBeforeTheView) {
    auto* loader = MakeLoader("Load", 0, 0);
    loader->LoadScene();
    // The loading view is already there right after the request, before another frame has run.
    auto* loading = ViewManager::Ins()->FindView<LoadingView>("Load");
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(ViewManager::Ins()->CurrentShow("Load"));
    Engine::StepFrames(SceneManager::kLoadFrames + 2);
    EXPECT_FLOAT_EQ(loading->percent, 1.0f);
    EXPECT_TRUE(ViewManager::Ins()->CurrentShow("Menu"));
    // The view is hidden rather than destroyed, so its object can still be read here.
    EXPECT_FALSE(loading->gameObject().ActiveSelf());
}

TEST_F(SceneLoaderTest, NothingToLoadIsAnError) {
    auto* loader = MakeLoader("", 0, 0);
    loader->sceneName = "";
    loader->LoadScene();
    EXPECT_EQ(log.Count(LogLevel::Error, "No Scene To load"), 1);
    Engine::StepFrames(5);
    // The failed request must not leave a load waiting for a later frame.
    EXPECT_EQ(trace.FrameOf("scene: loading"), -1);
}

TEST_F(SceneLoaderTest, ALoadingViewThatIsNotOneStillLoadsTheScene) {
    // "Plain" has a prefab whose view is of another type, and "Missing" has no prefab at all. Both
    // must log an error and still reach the menu.
    for (const std::string name : {"Plain", "Missing"}) {
        // Without this the error logged for the first name would satisfy the check for the second.
        log.lines.clear();
        auto* loader = MakeLoader(name, 0, 0);
        loader->LoadScene();
        Engine::StepFrames(SceneManager::kLoadFrames + 2);
        EXPECT_TRUE(log.Has(LogLevel::Error, "loading without it")) << name;
        EXPECT_TRUE(ViewManager::Ins()->CurrentShow("Menu")) << name;
        // The second name starts from a fresh process, so the scene and the prefabs are registered
        // again.
        test::ResetProcess();
        SetUp();
    }
}

TEST_F(SceneLoaderTest, AMissingSceneIsReportedAndTheLoaderStaysUsable) {
    auto* loader = MakeLoader("", 0, 0);
    loader->sceneName = "Nowhere";
    loader->LoadScene();
    Engine::StepFrames(5);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Nowhere"));
    // The same loader is used again on purpose: a failed load must not leave it stuck as if it
    // were still loading.
    loader->sceneName = "Game";
    loader->LoadScene();
    Engine::StepFrames(5);
    EXPECT_TRUE(ViewManager::Ins()->CurrentShow("Menu"));
}

}  // namespace
}  // namespace gatehold
