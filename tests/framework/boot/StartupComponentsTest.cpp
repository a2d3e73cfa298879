/*
 * Checks three startup components by setting up state, stepping the engine and reading the result.
 * The scaler cases pin the clamped scale formula, and the scene case pins which object outlives a
 * load. The dispatcher cases treat Engine::Step as one drain of the queue, so the number of steps
 * decides which queued actions have run. That queue takes actions from the main thread and from
 * worker threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "framework/boot/DontDestroy.h"
#include "framework/boot/MainThreadDispatcher.h"
#include "framework/boot/RenderScaler.h"
#include "platform/Application.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::Application;
using platform::Engine;
using platform::GameObject;

TEST(RenderScalerTest, ScaleFollowsTheScreenWidthWithinItsBounds) {
    struct Case {
        int width;
        float scale;
    };
    // From 750 up the scale is 0.8 * 750 / width, so 1080 gives about 0.556. At 1440 the quotient
    // would be 0.417, so the lower bound of 0.48 holds instead.
    const Case cases[] = {{600, 0.8f}, {720, 0.8f}, {750, 0.8f}, {1080, 0.8f * 750.0f / 1080.0f}, {1440, 0.48f}, {2000, 0.48f}};
    for (auto c : cases) {
        Application::SetScreenSize(c.width, 1920);
        EXPECT_NEAR(RenderScaler::CalculateRenderScale(), c.scale, 1e-5f) << c.width;
    }
    Application::SetScreenSize(1440, 2560);
    GameObject::Create("Scaler")->AddComponent<RenderScaler>();
    Engine::Step(1.0 / 60);
    EXPECT_NEAR(Application::RenderScale(), 0.48f, 1e-5f);
}

TEST(DontDestroyTest, KeepsItsObjectAcrossASceneLoad) {
    platform::SceneManager::RegisterScene("Next", [](platform::Scene&) {});
    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<DontDestroy>();
    // A Ref can still be asked after the load has destroyed the object, where a raw pointer would
    // dangle.
    platform::Ref<GameObject> gone(GameObject::Create("Gone"));
    platform::SceneManager::LoadScene("Next");
    EXPECT_FALSE(gone);
    EXPECT_NE(Engine::FindGameObject("Kept"), nullptr);
}

TEST(MainThreadDispatcherTest, DrainsOncePerFrameOutsideItsLock) {
    auto* dispatcher = MainThreadDispatcher::Ins();
    std::vector<std::string> ran;
    dispatcher->Enqueue([&] {
        ran.push_back("first");
        // Enqueueing from inside an action must not deadlock; it runs in the next frame.
        MainThreadDispatcher::Ins()->Enqueue([&] { ran.push_back("inner"); });
    });
    dispatcher->Enqueue([&] { ran.push_back("second"); });
    Engine::Step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    Engine::Step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "inner"}));
}

TEST(MainThreadDispatcherTest, AFailingActionStopsTheDrainAndKeepsTheRestInOrder) {
    test::LogRecorder log;
    auto* dispatcher = MainThreadDispatcher::Ins();
    std::vector<int> ran;
    dispatcher->Enqueue([&] { ran.push_back(1); });
    dispatcher->Enqueue([] { throw std::runtime_error("boom"); });
    dispatcher->Enqueue([&] { ran.push_back(3); });
    Engine::Step(1.0 / 60);
    EXPECT_EQ(ran, std::vector<int>{1});
    // The throwing action has left the queue too, so the one still pending is the action that
    // pushes 3.
    EXPECT_EQ(dispatcher->Pending(), 1u);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "boom"));
    dispatcher->Enqueue([&] { ran.push_back(4); });
    Engine::Step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(MainThreadDispatcherTest, AsyncActionsReportCompletionAndErrors) {
    auto* dispatcher = MainThreadDispatcher::Ins();
    auto ok = dispatcher->EnqueueAsync([] {});
    auto failed = dispatcher->EnqueueAsync([] { throw std::runtime_error("bad"); });
    Engine::Step(1.0 / 60);
    // Both actions ran in the step above, so get() does not block. The second one's exception
    // travels through its future.
    EXPECT_NO_THROW(ok.get());
    EXPECT_THROW(failed.get(), std::runtime_error);
}

TEST(MainThreadDispatcherTest, OtherThreadsMayEnqueueWhileTheMainThreadDrains) {
    auto* dispatcher = MainThreadDispatcher::Ins();
    std::atomic<int> count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) dispatcher->Enqueue([&] { ++count; });
        });
    for (int frame = 0; frame < 50; ++frame) Engine::Step(1.0 / 60);
    for (auto& th : threads) th.join();
    // Threads may still enqueue after the 50 frames, so one more drain after the joins picks up
    // the rest of the 4 * 250 actions.
    Engine::Step(1.0 / 60);
    EXPECT_EQ(count.load(), 1000);
}

}  // namespace
}  // namespace gatehold
