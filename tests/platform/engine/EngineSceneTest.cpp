/*
 * Checks scene loading, both from builder functions registered in code and from JSON files that
 * the fixture writes into a temporary config folder. A shared journal collects creation and
 * destruction hooks, scene events and completions, so that one comparison fixes their order across
 * the whole load. The tests cover immediate and asynchronous loads, what a single or additive load
 * keeps or destroys, and how broken data, throwing builders and throwing listeners are reported
 * while the rest goes on. Tests that loop over cases reset the engine and then run the fixture's
 * setup again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
using test::TempFolder;
// The step length used throughout; asynchronous loads are counted in frames, so its exact size
// does not decide when they finish.
constexpr double kFrame = 1.0 / 60.0;

// A static that outlasts a test, so SetUp has to clear it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Makes creation and destruction visible by object name. An object without this component can come
// and go without leaving a line in the journal.
struct Target : Component {
    GATEHOLD_TYPE(Target)
protected:
    void OnCreated() override { Journal().push_back("created " + gameObject().Name()); }
    void OnDestroy() override { Journal().push_back("destroyed " + gameObject().Name()); }
};

struct Spinner : Component {
    GATEHOLD_TYPE(Spinner)
public:
    float speed = 1;
    int32_t laps = 0;
    std::string label = "none";
    std::vector<int> marks;
    // What the creation hook saw of the object named "Later".
    bool sawLater = false, laterWasCreated = true;

    // The names given here are the member names a scene file may use for this component. Another
    // one, such as "sped" in the broken entries below, is expected to be reported as an error.
    template <class V>
    void Visit(V& v) {
        v("speed", speed);
        v("laps", laps);
        v("label", label);
        v("marks", marks);
    }

protected:
    // Looks for another object of the same scene while the hooks are running. Finding it with its
    // Target attached but not yet created shows that the scene was built whole before the first
    // hook. In scenes without an object named "Later" both flags keep their defaults.
    void OnCreated() override {
        Journal().push_back("created " + gameObject().Name());
        if (GameObject* later = Engine::FindGameObject("Later")) {
            if (auto* t = later->GetComponent<Target>()) {
                sawLater = true;
                laterWasCreated = t->IsCreated();
            }
        }
    }
};

// Every line logged while it lives, for checks that one line names several things.
class LogLines {
public:
    LogLines() {
        // The sink captures this object's address, so the object must stay where it is until the
        // destructor removes the sink.
        id_ = Log::AddSink([this](LogLevel level, const std::string& line) {
            // Lines of other levels are dropped, so the checks below see errors only.
            if (level == LogLevel::Error) errors_.push_back(line);
        });
    }
    ~LogLines() { Log::RemoveSink(id_); }
    // True if a single line holds all the parts. Parts spread over two lines do not count, which
    // LogCapture's separate checks could not tell apart.
    bool OneErrorNamesAll(const std::vector<std::string>& parts) const {
        for (const auto& line : errors_) {
            bool all = true;
            for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    int id_;
    std::vector<std::string> errors_;
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // An ofstream does not create folders, so "Scenes" has to exist before the file is opened.
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before a load reads it.
    std::ofstream(path) << text;
}

class EngineSceneTest : public ::testing::Test {
protected:
    // Also called by hand after Engine::Reset in the looping tests, to give each case an empty
    // journal, the config root and both component types.
    void SetUp() override {
        Journal().clear();
        Resources::SetConfigRoot(config_.Path().string());
        ComponentRegistry::Register<Target>();
        ComponentRegistry::Register<Spinner>();
    }
    void WriteScene(const std::string& name, const std::string& json) {
        WriteFile(config_ / ("Scenes/" + name + ".json"), json);
    }
    static void RegisterCodeScene(const std::string& name, const std::vector<std::string>& objects) {
        // The names are captured by value because the builder can run long after this call, when
        // the caller's list is gone.
        SceneManager::RegisterScene(name, [objects](Scene&) {
            for (const auto& o : objects) GameObject::Create(o)->AddComponent<Target>();
        });
    }
    TempFolder config_;
};

// Asked for in frame 3, the load completes in frame 3 + kLoadFrames, so the wait counts from the
// request and not from frame 0. The journal then holds the creation hooks, the change of active
// scene, the loaded event and the completion, in that order.
TEST_F(EngineSceneTest, AnAsyncLoadFinishesLoadFramesLaterWithItsEventsInOrder) {
    for (int64_t calledIn : {0, 3}) {
        SCOPED_TRACE(::testing::Message() << "asked for in frame " << calledIn);
        Engine::Reset();
        SetUp();
        RegisterCodeScene("Menu", {"Title", "Play"});
        SceneManager::activeSceneChanged().Add([](Scene* previous, Scene* next) {
            // The previous scene can be null, as it is in this load, and is then written as "-".
            Journal().push_back("active " + (previous ? previous->Name() : std::string("-")) + " > " + next->Name());
        });
        SceneManager::sceneLoaded().Add([](Scene* scene, LoadSceneMode mode) {
            Journal().push_back("loaded " + scene->Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        Engine::StepFrames(static_cast<int>(calledIn), kFrame);
        auto op = SceneManager::LoadSceneAsync("Menu");
        ASSERT_NE(op, nullptr);
        op->completed.Add([&] { Journal().push_back("completed " + std::to_string(Time::frameCount())); });
        // Runs one step short of the full wait. Up to there progress lies strictly between 0 and 1
        // and no object of the new scene can be found, so nothing is built piecemeal.
        for (int i = 1; i < SceneManager::kLoadFrames; ++i) {
            Engine::Step(kFrame);
            EXPECT_FALSE(op->isDone);
            EXPECT_GT(op->progress, 0.0f);
            EXPECT_LT(op->progress, 1.0f);
            EXPECT_EQ(Engine::FindGameObject("Title"), nullptr);
        }
        // This last step does the whole load and raises its events.
        Engine::Step(kFrame);
        EXPECT_TRUE(op->isDone);
        EXPECT_EQ(op->progress, 1.0f);
        EXPECT_EQ(Engine::ActiveScene()->Name(), "Menu");
        EXPECT_EQ(Journal(), (std::vector<std::string>{"created Title", "created Play", "active - > Menu", "loaded Menu single",
                                                       "completed " + std::to_string(calledIn + SceneManager::kLoadFrames)}));
    }
}

// The inactive child is built with its component but gets no creation hook, so the journal names
// only First and Later. The hooks run in file order.
TEST_F(EngineSceneTest, ADataSceneIsBuiltWholeBeforeAnyCreationHook) {
    WriteScene("Level", R"({"objects": [
        {"name": "First", "position": [1, 2, 3], "rotation": [0, 0, 90],
         "components": [{"type": "Spinner", "speed": 2.5, "laps": 3, "label": "fast", "marks": [4, 5]}],
         "children": [{"name": "Child", "active": false, "components": [{"type": "Target"}]}]},
        {"name": "Later", "layer": 5, "scale": [2, 2, 2], "components": [{"type": "Target"}]}
    ]})");
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("Level");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Engine::ActiveScene(), scene);
    // The child hangs below First and does not count as a root.
    ASSERT_EQ(scene->RootCount(), 2u);

    GameObject* first = Engine::FindGameObject("First");
    ASSERT_NE(first, nullptr);
    auto* spinner = first->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->laps, 3);
    EXPECT_EQ(spinner->label, "fast");
    EXPECT_EQ(spinner->marks, (std::vector<int>{4, 5}));
    EXPECT_EQ(first->transform.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(first->transform.LocalEulerAngles().z, 90, 1e-3);
    GameObject* child = first->Find("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_FALSE(child->GetComponent<Target>()->IsCreated());
    // The roots keep the order of the file, so index 1 is the second entry.
    GameObject* later = scene->GetRootGameObjects()[1];
    EXPECT_EQ(later->Layer(), 5);
    EXPECT_EQ(later->transform.LocalScale(), Vector3(2, 2, 2));

    EXPECT_TRUE(spinner->sawLater);
    // This flag starts as true, so a hook that did not find Later's Target would fail here rather
    // than pass by default.
    EXPECT_FALSE(spinner->laterWasCreated);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"created First", "created Later"}));
}

// Three scenes are loaded after the additive load: A, Extra and the one that holds the surviving
// objects. The single load of B destroys the first two and keeps the third.
TEST_F(EngineSceneTest, ASingleLoadReplacesTheScenesButKeepsWhatSurvivesLoads) {
    RegisterCodeScene("A", {"a1", "a2"});
    RegisterCodeScene("B", {"b1"});
    RegisterCodeScene("Extra", {"e1"});
    std::vector<std::string> changes;
    SceneManager::activeSceneChanged().Add([&](Scene* previous, Scene* next) {
        // The previous scene may be gone already; it must not be left dangling.
        changes.push_back((previous ? previous->Name() : std::string("-")) + " > " + next->Name());
    });
    SceneManager::LoadScene("A");
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Target>();
    Engine::DontDestroyOnLoad(keeper);
    // A Ref tells when its object is gone, so it can still be tested after the scene is destroyed;
    // a plain pointer could not.
    Ref<GameObject> a1(Engine::FindGameObject("a1"));
    // An additive load leaves the active scene where it was.
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    EXPECT_EQ(Engine::LoadedScenes().size(), 3u);
    EXPECT_EQ(Engine::ActiveScene()->Name(), "A");
    EXPECT_EQ(GameObject::Create("Made after")->GetScene()->Name(), "A");
    EXPECT_TRUE(a1);
    // Drops the lines of the setup, so the comparison below covers the load of B alone.
    Journal().clear();

    auto op = SceneManager::LoadSceneAsync("B");
    Engine::StepFrames(SceneManager::kLoadFrames, kFrame);
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(a1);
    // The old objects go before the new ones are created, across both old scenes. Keeper has a
    // Target too, and its absence here shows that it was not destroyed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"destroyed a1", "destroyed a2", "destroyed e1", "created b1"}));
    // This object has no Target and so no line in the journal; it is looked up instead.
    EXPECT_EQ(Engine::FindGameObject("Made after"), nullptr);
    std::vector<std::string> loaded;
    for (Scene* s : Engine::LoadedScenes()) loaded.push_back(s->Name());
    EXPECT_EQ(loaded, (std::vector<std::string>{"B", "DontDestroyOnLoad"}));
    EXPECT_EQ(Engine::FindGameObject("Keeper"), keeper);
    EXPECT_TRUE(keeper->SurvivesSceneLoad());
    // The additive load adds no entry. The change to B has no previous name because A was already
    // destroyed when the event was raised.
    EXPECT_EQ(changes, (std::vector<std::string>{"- > A", "- > B"}));
}

// The builder moves the object out of the scene being loaded before the creation hooks run. A pass
// over that scene's own objects alone would miss it.
TEST_F(EngineSceneTest, AnObjectKeptByItsBuilderStillGetsItsHooks) {
    SceneManager::RegisterScene("Boot", [](Scene&) {
        auto* manager = GameObject::Create("Manager");
        manager->AddComponent<Target>();
        Engine::DontDestroyOnLoad(manager);
    });
    SceneManager::LoadScene("Boot");
    GameObject* manager = Engine::FindGameObject("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->SurvivesSceneLoad());
    EXPECT_TRUE(manager->GetComponent<Target>()->IsCreated());
}

TEST_F(EngineSceneTest, AMissingSceneGivesNoOperationAndAnError) {
    LogCapture log;
    EXPECT_FALSE(SceneManager::Exists("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "'Nowhere'"));
    // Cleared so that the error of the first attempt cannot satisfy the check on the second.
    log.Clear();
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "'Nowhere'"));
    // No load has succeeded in this test, so these are the two scenes the engine has by itself.
    EXPECT_EQ(Engine::LoadedScenes().size(), 2u);
}

// A component with a bad member is dropped whole, so Holder ends up without a Spinner. A bad
// member of the object itself is skipped, and its components stay. Either way exactly one error is
// logged, and the sibling component, the child and the next object load as usual. The value
// 2147483648 is one more than a 32-bit signed integer can hold.
TEST_F(EngineSceneTest, ABrokenEntryIsLoggedWithWhereItIsAndTheRestLoads) {
    struct Case {
        const char* what;
        const char* holderMembers;  // more members of the object "Holder"
        const char* brokenComponent;
        std::vector<std::string> named;  // all in one error line
        bool holderHasSpinner;
    };
    const Case cases[] = {
        {"unknown type", "", R"({"type": "Nope", "speed": 1})", {"Scenes/Broken.json", "Holder", "Nope"}, false},
        {"mistyped value", "", R"({"type": "Spinner", "speed": "fast"})", {"Scenes/Broken.json", "Holder", "speed"}, false},
        {"integer overflow", "", R"({"type": "Spinner", "laps": 2147483648})", {"Scenes/Broken.json", "Holder", "laps"},
         false},
        {"unknown member", "", R"({"type": "Spinner", "sped": 2})", {"Scenes/Broken.json", "Holder", "sped"}, false},
        {"no type", "", R"({"speed": 2})", {"Scenes/Broken.json", "Holder", "components[0]"}, false},
        {"mistyped object member", R"("position": "here",)", R"({"type": "Spinner"})",
         {"Scenes/Broken.json", "Holder", "position"}, true},
        {"unknown object member", R"("colour": 3,)", R"({"type": "Spinner"})", {"Scenes/Broken.json", "Holder", "colour"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        SetUp();
        // The holder members are pasted in front of "components" and bring their own trailing
        // comma; an empty string leaves the JSON valid.
        WriteScene("Broken", std::string(R"({"objects": [
            {"name": "Holder", )") + c.holderMembers + R"( "components": [)" + c.brokenComponent +
                                 R"(, {"type": "Target"}],
             "children": [{"name": "Kid", "components": [{"type": "Target"}]}]},
            {"name": "Other", "components": [{"type": "Spinner", "laps": 7}]}
        ]})");
        LogLines log;
        ASSERT_NE(SceneManager::LoadScene("Broken"), nullptr);
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.OneErrorNamesAll(c.named)) << (log.Errors().empty() ? "" : log.Errors().front());

        GameObject* holder = Engine::FindGameObject("Holder");
        ASSERT_NE(holder, nullptr);
        // This Target comes after the broken component in the list, so it shows that reading went
        // on past the error.
        EXPECT_NE(holder->GetComponent<Target>(), nullptr);
        EXPECT_EQ(holder->GetComponent<Spinner>() != nullptr, c.holderHasSpinner);
        ASSERT_NE(holder->Find("Kid"), nullptr);
        EXPECT_NE(holder->Find("Kid")->GetComponent<Target>(), nullptr);
        GameObject* other = Engine::FindGameObject("Other");
        ASSERT_NE(other, nullptr);
        ASSERT_NE(other->GetComponent<Spinner>(), nullptr);
        EXPECT_EQ(other->GetComponent<Spinner>()->laps, 7);
    }
}

// The file is there, so Exists is true, and the error must name the file instead of claiming that
// it does not exist. The second scene is valid JSON but an array where an object is expected.
TEST_F(EngineSceneTest, ASceneFileThatIsNotJsonIsReportedByName) {
    WriteScene("Garbled", R"({"objects": [ {"name": )");
    LogCapture log;
    EXPECT_TRUE(SceneManager::Exists("Garbled"));
    EXPECT_EQ(SceneManager::LoadScene("Garbled"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scenes/Garbled.json"));
    EXPECT_FALSE(log.Has(LogLevel::Error, "does not exist"));

    WriteScene("Shapeless", R"([1, 2])");
    log.Clear();
    SceneManager::LoadScene("Shapeless");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scenes/Shapeless.json"));
}

// The scene is still returned, and what was built before the exception gets its creation hook as
// if the builder had finished.
TEST_F(EngineSceneTest, ABuilderThatThrowsKeepsWhatItBuilt) {
    SceneManager::RegisterScene("Half", [](Scene&) {
        GameObject::Create("Built")->AddComponent<Target>();
        throw std::runtime_error("builder broke");
    });
    LogCapture log;
    ASSERT_NE(SceneManager::LoadScene("Half"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "builder broke"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"created Built"}));
}

TEST_F(EngineSceneTest, AThrowingListenerIsLoggedAndTheLoadCompletes) {
    RegisterCodeScene("Menu", {"Title"});
    // Throws while the load is raising its events. The completion comes after this event, so it
    // would be lost if the exception cut the step short.
    SceneManager::sceneLoaded().Add([](Scene*, LoadSceneMode) { throw std::runtime_error("listener broke"); });
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Menu");
    bool completed = false;
    op->completed.Add([&] { completed = true; });
    EXPECT_NO_THROW(Engine::StepFrames(SceneManager::kLoadFrames, kFrame));
    EXPECT_TRUE(log.Has(LogLevel::Error, "listener broke"));
    EXPECT_TRUE(completed);
    EXPECT_NE(Engine::FindGameObject("Title"), nullptr);
}

// Leaves debris behind when it goes, once.
struct Crumbles : Component {
    GATEHOLD_TYPE(Crumbles)
protected:
    void OnDestroy() override {
        // Ends the chain: without this return each destroyed Debris would create another one, and
        // the unloading could not finish.
        if (gameObject().Name() == "Debris") {
            Journal().push_back("destroyed Debris");
            return;
        }
        GameObject::Create("Debris")->AddComponent<Crumbles>();
    }
};

// Debris comes into being while Old is being destroyed. It has to go before New creates its
// objects, or it would end up as a second root there. Wall writes no line of its own.
TEST_F(EngineSceneTest, WhatTheOldSceneLeavesBehindAsItGoesGoesWithIt) {
    SceneManager::RegisterScene("Old", [](Scene&) { GameObject::Create("Wall")->AddComponent<Crumbles>(); });
    RegisterCodeScene("New", {"Fresh"});
    SceneManager::LoadScene("Old");
    SceneManager::LoadScene("New");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"destroyed Debris", "created Fresh"}));
    EXPECT_EQ(Engine::FindGameObject("Debris"), nullptr);
    EXPECT_EQ(Engine::ActiveScene()->RootCount(), 1u);
}

}  // namespace
}  // namespace gatehold::platform
