/*
 * Checks the start of the game by counting frames. Scripted steps stand in for the real ones in a
 * registered boot scene, note the frame they ran in and report done at once or when the test says
 * so, while a trace recorder tells in which frame the boot finished and the target scene was asked
 * for. Other tests look at what creating the boot loader sets up and at the listener object that
 * GameCoreHandlers makes. The expected frames are absolute numbers, so they hold only when the
 * frame count starts from zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/boot/BootLoader.h"
#include "framework/boot/GameCoreHandlers.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/util/PoolSystem.h"
#include "framework/boot/SceneLoader.h"
#include "matches/cloud/FirebaseManager.h"
#include "matches/QuestCallback.h"
#include "matches/ShopCallback.h"
#include "platform/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/FirebaseApp.h"
#include "platform/services/GameAnalyticsSdk.h"
#include "services/AdsManager.h"
#include "services/config/RemoteConfigManager.h"
#include "services/analytics/TrackingManager.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::SceneManager;
using platform::Time;

// What a scripted step saw; kept outside the step, which goes with the boot scene.
struct StepRecord {
    // One entry for each DoLoad call, so the size also tells how often the step ran.
    std::vector<int64_t> loadFrames;
    // The done callback of a step that holds the boot; it stays empty for a step that finishes
    // inside DoLoad.
    std::function<void()> pending;
};

// A boot step that records the frames it ran in and finishes at once or when told to.
class ScriptedStep : public LoadingStep {
    GATEHOLD_TYPE(ScriptedStep)
public:
    bool finishInside = true;
    std::shared_ptr<StepRecord> record;
    // Either calls back before returning or hands the callback to the record, through which the
    // test can report later, between two frames.
    void DoLoad(std::function<void()> onDone) override {
        record->loadFrames.push_back(Time::frameCount());
        if (finishInside)
            onDone();
        else
            record->pending = std::move(onDone);
    }
};

// Shared between the test and the scene's build function. The steps are filled in when the scene
// is loaded, not when MakeBoot returns, so read them only after LoadScene.
struct BootScene {
    std::vector<std::shared_ptr<StepRecord>> steps;
};

// A boot scene with `holding[i]` telling whether step i waits to be told it is done, and a scene
// loader whose target scene records the frame its load was asked for.
std::shared_ptr<BootScene> MakeBoot(std::vector<bool> holding) {
    auto boot = std::make_shared<BootScene>();
    // The function captures by value because it runs after MakeBoot has returned.
    SceneManager::RegisterScene("BootTest", [boot, holding](platform::Scene&) {
        auto* object = GameObject::Create("Boot");
        object->AddComponent<BootLoader>();
        for (bool hold : holding) {
            auto record = std::make_shared<StepRecord>();
            boot->steps.push_back(record);
            // The steps are added in the order of `holding`, so boot->steps[i] belongs to the step
            // made from holding[i].
            object->AddComponent<ScriptedStep>([hold, record](ScriptedStep& s) {
                s.finishInside = !hold;
                s.record = record;
            });
        }
        // With both delays at zero the scene is asked for in the same frame in which the boot
        // reports its steps done.
        GameObject::Create("SceneLoader")->AddComponent<SceneLoader>([](SceneLoader& l) {
            l.sceneName = "Target";
            l.delayLoadScene = 0;
            l.delayChangeView = 0;
        });
    });
    SceneManager::RegisterScene("Target", [](platform::Scene&) { GameObject::Create("Target"); });
    return boot;
}

TEST(BootLoaderTest, StepsRunThreeFramesAfterTheFirstFrameThenOneFrameApart) {
    struct Case {
        std::vector<bool> holding;
        std::vector<int64_t> expectedFirstLoads;  // frame of each step's DoLoad
        int64_t expectedSceneLoad;
    };
    // The boot scene loads before frame 1, so the loader's first frame is frame 1.
    const Case cases[] = {
        {{}, {}, 4},
        {{false}, {4}, 5},
        {{false, false}, {4, 5}, 6},
    };
    for (const auto& c : cases) {
        // Each case expects frames counted from the start of a process, so the frames of the case
        // before must not carry over.
        test::ResetProcess();
        test::TraceRecorder trace;
        auto boot = MakeBoot(c.holding);
        SceneManager::LoadScene("BootTest");
        Engine::StepFrames(20);
        ASSERT_EQ(boot->steps.size(), c.expectedFirstLoads.size());
        // Comparing the whole list also proves that the step ran only once.
        for (size_t i = 0; i < boot->steps.size(); ++i)
            EXPECT_EQ(boot->steps[i]->loadFrames, std::vector<int64_t>{c.expectedFirstLoads[i]}) << "step " << i;
        EXPECT_EQ(trace.FrameOf("boot: all steps done"), c.expectedSceneLoad) << c.holding.size() << " steps";
        EXPECT_EQ(trace.FrameOf("scene: loading \"Target\""), c.expectedSceneLoad);
    }
}

TEST(BootLoaderTest, AStepHoldsTheBootUntilItReportsAndTheNextRunsOneFrameLater) {
    test::TraceRecorder trace;
    auto boot = MakeBoot({true, false});
    SceneManager::LoadScene("BootTest");
    Engine::StepFrames(30);
    EXPECT_EQ(boot->steps[0]->loadFrames, std::vector<int64_t>{4});
    EXPECT_TRUE(boot->steps[1]->loadFrames.empty()) << "nothing times out";
    // FrameOf gives -1 when no such line was traced.
    EXPECT_EQ(trace.FrameOf("boot: all steps done"), -1);

    // The count stands at 30 here, so the second step is expected in frame 31 and the end of the
    // boot in frame 32.
    const int64_t reported = Time::frameCount();  // reported between frames 30 and 31
    boot->steps[0]->pending();
    Engine::StepFrames(5);
    EXPECT_EQ(boot->steps[1]->loadFrames, std::vector<int64_t>{reported + 1});
    EXPECT_EQ(trace.FrameOf("boot: all steps done"), reported + 2);
}

TEST(BootLoaderTest, AStepReportingTwiceDoesNotSkipTheNextStep) {
    test::LogRecorder log;
    auto boot = MakeBoot({true, true, false});
    SceneManager::LoadScene("BootTest");
    Engine::StepFrames(5);
    // The same callback is called twice with no frame between. If the second call counted for step
    // 1, step 2 would run although step 1 is still holding.
    auto onDone = boot->steps[0]->pending;
    onDone();
    onDone();
    Engine::StepFrames(5);
    EXPECT_EQ(boot->steps[1]->loadFrames.size(), 1u);
    EXPECT_TRUE(boot->steps[2]->loadFrames.empty()) << "the second step has not reported yet";
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "reported done twice"));
}

// No frame is stepped here: what is checked must already be done when the scene has loaded.
TEST(BootLoaderTest, CreationSetsTheApplicationUpAndStartsTheServices) {
    MakeBoot({});
    SceneManager::LoadScene("BootTest");
    EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
    EXPECT_EQ(platform::Application::SleepTimeout(), platform::Application::kNeverSleep);
    EXPECT_TRUE(PoolSystem::Exists());
    EXPECT_TRUE(RemoteConfigManager::Exists());
    EXPECT_EQ(platform::FirebaseApp::DependencyChecks(), 1) << "the cloud services' start-up has begun";
    EXPECT_TRUE(platform::GameAnalyticsSdk::IsInitialized()) << "the analytics back-ends have started";
    EXPECT_TRUE(AdsManager::Ins()->initialized);
}

TEST(BootLoaderTest, VerboseLogSurvivesOnlyInADebugBuild) {
    MakeBoot({});
    SceneManager::LoadScene("BootTest");
    ASSERT_NE(GlobalConfig::Ins(), nullptr);
    // The shipped asset asks for verbose logging.
    EXPECT_EQ(GlobalConfig::Ins()->verboseLog, platform::Application::IsDebugBuild());
}

TEST(BootLoaderTest, TheLogSwitchFollowsTheSceneValue) {
    SceneManager::RegisterScene("Quiet", [](platform::Scene&) {
        // The value is set in the function given to AddComponent, and the log switch is checked
        // without stepping a frame.
        GameObject::Create("Boot")->AddComponent<BootLoader>([](BootLoader& b) { b.isShowLog = false; });
    });
    SceneManager::LoadScene("Quiet");
    EXPECT_FALSE(platform::Log::Enabled());
}

TEST(GameCoreHandlersTest, MakesOnePersistentListenerObjectAndFinishes) {
    auto* holder = GameObject::Create("Boot");
    // Three different numbers, so that a value handed to the wrong callback shows in the checks at
    // the end.
    auto* step = holder->AddComponent<GameCoreHandlers>([](GameCoreHandlers& g) {
        g.dailyOffer = 7;
        g.dailyQuest = 8;
        g.dailyLogin = 9;
    });
    int done = 0;
    // The step is driven directly, without a boot loader, and must report done exactly once before
    // DoLoad returns.
    step->DoLoad([&] { ++done; });
    EXPECT_EQ(done, 1);
    GameObject* handlers = Engine::FindGameObject("GameCoreHandlers");
    ASSERT_NE(handlers, nullptr);
    EXPECT_TRUE(handlers->SurvivesSceneLoad());
    std::vector<std::string> types;
    for (auto& c : handlers->Components()) types.push_back(c->TypeName());
    // The order counts as well as the set: a handler added, removed or moved in GameCoreHandlers
    // needs the same change here.
    EXPECT_EQ(types, (std::vector<std::string>{"AchievementCallback", "CurrencyCallback", "InventoryCallback", "RankHandler",
                                               "QuestCallback", "ShopCallback", "InternetHandler", "RewardCallbackReceiver"}));
    EXPECT_EQ(handlers->GetComponent<QuestCallback>()->dailyLogin, 9);
    EXPECT_EQ(handlers->GetComponent<QuestCallback>()->dailyQuest, 8);
    EXPECT_EQ(handlers->GetComponent<ShopCallback>()->dailyOffer, 7);
}

}  // namespace
}  // namespace gatehold
