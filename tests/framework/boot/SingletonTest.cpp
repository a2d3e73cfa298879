#include "framework/boot/SingletonMono.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace gatehold {
namespace {

using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::LogLevel;
using platform::Scene;
using platform::SceneManager;

const char* const kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene might "
    "fix it.";

// Init stays protected, as in most managers: only the creation hook may call it.
class Probe : public SingletonMono<Probe> {
    GATEHOLD_TYPE(Probe)
public:
    // The hooks in the order they ran.
    std::vector<std::string> hooks;

protected:
    void Init() override { hooks.push_back("Init"); }
    void OnEnable() override { hooks.push_back("OnEnable"); }
    void Start() override { hooks.push_back("Start"); }
};

const std::vector<std::string> kSetUpOrder{"Init", "OnEnable"};

// A manager with a public parameterless Init, which Ins also calls on an instance it finds
// before that instance's creation hook.
class PublicInit : public SingletonMono<PublicInit> {
    GATEHOLD_TYPE(PublicInit)
public:
    // Whether the creation hook had run, for each call.
    std::vector<bool> initCalls;
    void Init() override { initCalls.push_back(IsCreated()); }
};

class Twin : public SingletonMono<Twin> {
    GATEHOLD_TYPE(Twin)
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

// Runs a test's code from its creation hook, the way an earlier boot object reaches a manager.
struct OnCreatedHook : Component {
    GATEHOLD_TYPE(OnCreatedHook)
public:
    std::function<void()> fn;

protected:
    void OnCreated() override { fn(); }
};

// Loads a scene built by `build`; its objects' hooks run in the order the objects were made.
Scene* LoadBuiltScene(std::function<void()> build) {
    SceneManager::RegisterScene("Built", [build](Scene&) { build(); });
    return SceneManager::LoadScene("Built");
}

void AddOnCreated(const std::string& name, std::function<void()> fn, GameObject* parent = nullptr) {
    GameObject::Create(name, parent)->AddComponent<OnCreatedHook>([&](OnCreatedHook& h) { h.fn = std::move(fn); });
}

TEST(SingletonMono, InsCreatesOneNamedInstanceThatSurvivesSceneLoads) {
    Probe* first = Probe::Ins();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Name(), "(singleton) Probe");
    EXPECT_TRUE(first->gameObject().SurvivesSceneLoad());
    EXPECT_EQ(first->hooks, kSetUpOrder);
    EXPECT_EQ(Probe::Ins(), first);

    ASSERT_NE(LoadBuiltScene([] {}), nullptr);
    Engine::Step(1.0 / 60);
    EXPECT_EQ(Probe::Ins(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(first->hooks, (std::vector<std::string>{"Init", "OnEnable", "Start"}));
}

TEST(SingletonMono, InsDuringASceneBuildMakesALiveInstance) {
    Probe* made = nullptr;
    LoadBuiltScene([&] { made = Probe::Ins(); });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->hooks, kSetUpOrder);
    EXPECT_TRUE(made->IsActiveAndEnabled());
    Engine::Step(1.0 / 60);
    EXPECT_EQ(made->hooks, (std::vector<std::string>{"Init", "OnEnable", "Start"}));
    EXPECT_EQ(Probe::Ins(), made);
}

TEST(SingletonMono, PlacedInstanceReachedBeforeItsCreationHookIsFoundNotDuplicated) {
    Probe* reached = nullptr;
    bool createdBeforeIns = true;
    Probe* placed = nullptr;
    LoadBuiltScene([&] {
        AddOnCreated("Early", [&] {
            createdBeforeIns = placed->IsCreated();
            reached = Probe::Ins();
        });
        placed = GameObject::Create("Placed")->AddComponent<Probe>();
    });

    EXPECT_FALSE(createdBeforeIns);
    EXPECT_EQ(reached, placed);
    EXPECT_EQ(placed->hooks, kSetUpOrder);
    EXPECT_EQ(placed->gameObject().Name(), "Placed");
    EXPECT_TRUE(placed->gameObject().SurvivesSceneLoad());
    EXPECT_EQ(Engine::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(Probe::Ins(), placed);
}

TEST(SingletonMono, PublicInitIsAlsoCalledByInsOnAnInstanceItFindsEarly) {
    PublicInit* placed = nullptr;
    LoadBuiltScene([&] {
        AddOnCreated("Early", [] { PublicInit::Ins(); });
        placed = GameObject::Create("Placed")->AddComponent<PublicInit>();
    });
    // Once from Ins before the creation hook, once from the hook itself.
    EXPECT_EQ(placed->initCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(Engine::FindObjectsOfType<PublicInit>().size(), 1u);
}

TEST(SingletonMono, PublicInitOfAnInstanceInsMakesRunsOnlyFromItsCreationHook) {
    EXPECT_EQ(PublicInit::Ins()->initCalls, (std::vector<bool>{true}));
}

TEST(SingletonMono, EverySearchThatFindsTwoLogsAndReturnsOne) {
    test::LogCapture log;
    std::vector<std::string> answers;
    LoadBuiltScene([&] {
        auto* holder = GameObject::Create("Holder");
        AddOnCreated(
            "Early",
            [&] {
                Twin* found = Twin::Ins();
                answers.push_back(found ? found->gameObject().Name() : "none");
                // An instance that dies before its creation hook sets no quit flag, so the next
                // Ins has to search again.
                if (found) Engine::DestroyImmediate(&found->gameObject());
                found = Twin::Ins();
                answers.push_back(found ? found->gameObject().Name() : "none");
            },
            holder);
        for (const char* name : {"Twin1", "Twin2", "Twin3"}) GameObject::Create(name, holder)->AddComponent<Twin>();
    });

    EXPECT_EQ(answers, (std::vector<std::string>{"Twin1", "Twin2"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, kTooMany));
    // The others are not removed; each ran its own Init.
    auto live = Engine::FindObjectsOfType<Twin>();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->inits, 1);
    EXPECT_EQ(live[1]->inits, 1);

    log.Clear();
    EXPECT_EQ(Twin::Ins(), live[0]);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SingletonMono, AfterTheInstanceIsDestroyedInsAnswersNoneAndNeverCreates) {
    Probe* probe = Probe::Ins();
    Engine::Destroy(&probe->gameObject());
    // Destruction waits for the end of the frame.
    EXPECT_EQ(Probe::Ins(), probe);
    Engine::Step(1.0 / 60);

    test::LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Probe::Ins(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[Singleton] Instance 'Probe' already destroyed on application quit. Won't create again - "
                        "returning null."));
    EXPECT_TRUE(Engine::FindObjectsOfType<Probe>().empty());
    EXPECT_FALSE(Probe::Exists());
}

}  // namespace
}  // namespace gatehold
