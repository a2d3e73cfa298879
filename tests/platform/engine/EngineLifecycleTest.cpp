/*
 * Checks when the engine calls a component's hooks, in which order, and what happens when objects
 * change, fail or vanish while it does so. Probe components write each hook they receive into one
 * shared journal together with the frame number, and the tests compare that journal with the order
 * they expect. A probe can also run an action or throw from inside a hook, which lets a test
 * disturb the engine in the middle of a frame. The fixture empties the journal before each test,
 * and tests that loop over cases reset the engine and the journal themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Routine.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
// Shorter than the fixed step of 0.02 seconds, so some frames run no fixed step: six frames make
// 0.1 seconds and five fixed steps.
constexpr double kFrame = 1.0 / 60.0;

// Every hook of every probe, as "tag.Hook@frame", in the order they ran.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Keeps the entries that begin with the tag and a dot. Because of the dot, the tag "s" does not
// pick up "started.Update@1".
std::vector<std::string> EntriesOf(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& e : Journal())
        if (e.rfind(tag + ".", 0) == 0) out.push_back(e);
    return out;
}

// Counts a hook over all frames by cutting each entry at the '@', so "a.Update" matches both
// "a.Update@1" and "a.Update@2". An entry without '@' is compared as a whole.
int CountOf(const std::string& entryWithoutFrame) {
    int n = 0;
    for (const auto& e : Journal())
        if (e.substr(0, e.find('@')) == entryWithoutFrame) ++n;
    return n;
}

struct Probe : Component {
    GATEHOLD_TYPE(Probe)
public:
    std::string tag = "p";
    std::string throwOn;  // the hook that throws
    std::function<void(Probe&, const std::string&)> action;  // runs after a hook is recorded

    // The order here matters. The entry is written first, so a hook that throws still shows in the
    // journal, and the action runs before the throw. The action must not free its own probe, as
    // throwOn is read after it returns.
    void Record(const std::string& hook) {
        Journal().push_back(tag + "." + hook + "@" + std::to_string(Time::frameCount()));
        if (action) action(*this, hook);
        if (hook == throwOn) throw std::runtime_error("probe failure in " + hook);
    }

protected:
    void OnCreated() override { Record("OnCreated"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDestroy() override { Record("OnDestroy"); }
    // One engine hook is recorded under two names, so pausing and resuming can be told apart in
    // the journal.
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }
};

// The tag is set while the component is being configured, before OnCreated and OnEnable run, so
// those entries carry it already. An action assigned to the returned probe comes too late for
// these two hooks if the object is active.
Probe* AddProbe(GameObject* object, const std::string& tag) {
    return object->AddComponent<Probe>([&](Probe& p) { p.tag = tag; });
}

// The probes' hooks other than the fixed step, which depends on the accumulator.
std::vector<std::string> WithoutFixed(std::vector<std::string> entries) {
    std::erase_if(entries, [](const std::string& e) { return e.find(".FixedUpdate@") != std::string::npos; });
    return entries;
}

class EngineLifecycleTest : public ::testing::Test {
protected:
    // The journal outlives each test, so entries from an earlier one would otherwise appear in the
    // next.
    void SetUp() override { Journal().clear(); }
};

TEST_F(EngineLifecycleTest, ConfigureThenCreatedAndEnabledAtOnceThenStartBeforeTheFirstUpdate) {
    auto* object = GameObject::Create("Hero");
    object->AddComponent<Probe>([](Probe& p) {
        Journal().push_back("configure");
        p.tag = "a";
    });
    // All three happen inside AddComponent. The frame number is 0 as no frame has run yet.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"configure", "a.OnCreated@0", "a.OnEnable@0"}));

    // Start belongs to the first frame alone; the second one has only Update and LateUpdate.
    Engine::StepFrames(2, kFrame);
    EXPECT_EQ(WithoutFixed(Journal()),
              (std::vector<std::string>{"configure", "a.OnCreated@0", "a.OnEnable@0", "a.Start@1", "a.Update@1",
                                        "a.LateUpdate@1", "a.Update@2", "a.LateUpdate@2"}));
    EXPECT_EQ(CountOf("a.OnCreated"), 1);
    EXPECT_EQ(CountOf("a.Start"), 1);
}

// Tries the same thing with the object itself switched off and with its parent switched off. In
// both cases not even OnCreated may run until the object is active all the way up.
TEST_F(EngineLifecycleTest, CreationWaitsUntilTheObjectIsActiveInHierarchy) {
    struct Case {
        const char* name;
        bool parentInactive;
    };
    for (const Case& c : {Case{"inactive self", false}, Case{"inactive parent", true}}) {
        SCOPED_TRACE(c.name);
        // The expected entries carry frame 3, so each case has to begin again from frame 0.
        Engine::Reset();
        Journal().clear();
        auto* parent = GameObject::Create("Parent");
        auto* child = GameObject::Create("Child", parent);
        GameObject* switched = c.parentInactive ? parent : child;
        switched->SetActive(false);
        auto* probe = AddProbe(child, "c");
        Engine::StepFrames(3, kFrame);
        EXPECT_TRUE(Journal().empty());
        EXPECT_FALSE(probe->IsCreated());

        switched->SetActive(true);
        // The hooks run inside SetActive, between two frames, and so carry the number of the last
        // frame that ran.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnCreated@3", "c.OnEnable@3"}));
        Engine::Step(kFrame);
        EXPECT_EQ(CountOf("c.Start"), 1);
        EXPECT_EQ(CountOf("c.Update"), 1);

        // A second activation enables again but never creates again.
        switched->SetActive(false);
        switched->SetActive(true);
        EXPECT_EQ(CountOf("c.OnCreated"), 1);
        EXPECT_EQ(CountOf("c.OnDisable"), 1);
        EXPECT_EQ(CountOf("c.OnEnable"), 2);
    }
}

// Changing the parent makes the engine look at the object's activity again, here in the middle of
// its creation hook. OnEnable must still wait until that hook has returned, so "moved" has to come
// before it.
TEST_F(EngineLifecycleTest, ACreationHookThatMovesItsObjectIsEnabledOnlyAfterItEnds) {
    auto* home = GameObject::Create("Home");
    auto* object = GameObject::Create("Object");
    object->AddComponent<Probe>([&](Probe& p) {
        p.tag = "m";
        // Set while configuring, because this action has to be in place for OnCreated.
        p.action = [&](Probe& self, const std::string& hook) {
            if (hook != "OnCreated") return;
            self.gameObject().SetParent(home);
            Journal().push_back("moved");
        };
    });
    EXPECT_EQ(Journal(), (std::vector<std::string>{"m.OnCreated@0", "moved", "m.OnEnable@0"}));
}

TEST_F(EngineLifecycleTest, EnableAndDisableFollowEnabledAndActiveInHierarchy) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    auto* probe = AddProbe(child, "c");
    // Drops the entries from creating the probe, so only what the moves cause is compared.
    Journal().clear();

    struct Move {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> hooks;
        bool live;
    };
    // A component is live when it is enabled and its object is active in the hierarchy. A hook
    // runs only when that combined answer changes: with the component already disabled, switching
    // the parent off causes nothing, and switching both on again causes a single OnEnable.
    const std::vector<Move> moves = {
        {"disable the component", [&] { probe->SetEnabled(false); }, {"c.OnDisable@0"}, false},
        {"disable it again", [&] { probe->SetEnabled(false); }, {}, false},
        {"deactivate the parent while disabled", [&] { parent->SetActive(false); }, {}, false},
        {"enable under an inactive parent", [&] { probe->SetEnabled(true); }, {}, false},
        {"activate the parent", [&] { parent->SetActive(true); }, {"c.OnEnable@0"}, true},
        {"deactivate the child itself", [&] { child->SetActive(false); }, {"c.OnDisable@0"}, false},
        {"deactivate the parent too", [&] { parent->SetActive(false); }, {}, false},
        {"activate the child under the inactive parent", [&] { child->SetActive(true); }, {}, false},
        {"activate the parent", [&] { parent->SetActive(true); }, {"c.OnEnable@0"}, true},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        Journal().clear();
        m.act();
        EXPECT_EQ(Journal(), m.hooks);
        EXPECT_EQ(probe->IsActiveAndEnabled(), m.live);
    }
}

TEST_F(EngineLifecycleTest, ComponentsAddedDuringAFrameStartAtTheBeginningOfTheNext) {
    auto* spawner = AddProbe(GameObject::Create("Spawner"), "s");
    Probe* spawned = nullptr;
    spawner->action = [&](Probe& self, const std::string& hook) {
        // The new probe is created and enabled inside frame 2 but has no Update or LateUpdate
        // there. Its Start opens frame 3 and its first Update follows in that same frame.
        if (hook == "Update" && Time::frameCount() == 2 && !spawned) spawned = AddProbe(&self.gameObject(), "n");
    };
    Engine::StepFrames(4, kFrame);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(WithoutFixed(EntriesOf("n")),
              (std::vector<std::string>{"n.OnCreated@2", "n.OnEnable@2", "n.Start@3", "n.Update@3", "n.LateUpdate@3",
                                        "n.Update@4", "n.LateUpdate@4"}));
}

// Components are visited in the order they were added: a, b, c, d. The hook of b changes others
// while the walk stands at b, so a is behind it and c and d are ahead.
TEST_F(EngineLifecycleTest, AWalkReachesWhatTurnsLiveAheadOfItAndSkipsWhatStopsAheadOfIt) {
    auto* object = GameObject::Create("Object");
    Probe* a = AddProbe(object, "a");
    Probe* b = AddProbe(object, "b");
    Probe* c = AddProbe(object, "c");
    Probe* d = AddProbe(object, "d");
    // Gets the Start of all four out of the way, so that the later frames show updates only.
    Engine::Step(kFrame);
    a->SetEnabled(false);
    d->SetEnabled(false);
    b->action = [&](Probe&, const std::string& hook) {
        if (hook != "Update") return;
        if (Time::frameCount() == 2) {
            a->SetEnabled(true);  // behind the walk: its next Update is the next frame's
            d->SetEnabled(true);  // ahead of it: updated in this one
        } else if (Time::frameCount() == 3) {
            c->SetEnabled(false);  // ahead and stopped: not updated
        }
    };
    Journal().clear();
    Engine::StepFrames(2, kFrame);
    // Although a misses the Update of frame 2, it has its LateUpdate there, because that is a
    // separate walk begun after a became live.
    EXPECT_EQ(WithoutFixed(Journal()),
              (std::vector<std::string>{"b.Update@2", "a.OnEnable@2", "d.OnEnable@2", "c.Update@2", "d.Update@2", "a.LateUpdate@2",
                                        "b.LateUpdate@2", "c.LateUpdate@2", "d.LateUpdate@2", "a.Update@3", "b.Update@3",
                                        "c.OnDisable@3", "d.Update@3", "a.LateUpdate@3", "b.LateUpdate@3", "d.LateUpdate@3"}));
}

// A hook that turns many components live at once, behind the walk and ahead of it, makes the
// list grow (and move) under the walk; one that steps a frame of its own walks the same lists
// inside the outer walk. Either way the outer walk goes on right after the hook's component,
// reaches what turned live ahead of it and nothing twice.
TEST_F(EngineLifecycleTest, AWalkGoesOnRightAfterAHookThatGrowsItsListOrStepsAFrameOfItsOwn) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "a frame stepped inside the hook" : "many turned live by the hook");
        Engine::Reset();
        Journal().clear();
        auto* object = GameObject::Create("Object");
        std::vector<Probe*> behind, ahead;
        // The order of creation is the order of the walk: 40 probes behind the hook, the hook, its
        // neighbour n, then 40 ahead. The large number is there to make the lists outgrow their
        // storage.
        for (int i = 0; i < 40; ++i) behind.push_back(AddProbe(object, "b" + std::to_string(i)));
        Probe* hook = AddProbe(object, "h");
        AddProbe(object, "n");
        for (int i = 0; i < 40; ++i) ahead.push_back(AddProbe(object, "a" + std::to_string(i)));
        Engine::Step(kFrame);
        for (Probe* p : behind) p->SetEnabled(false);
        for (Probe* p : ahead) p->SetEnabled(false);
        hook->action = [&](Probe&, const std::string& h) {
            // Checking the frame also ends the nesting: the inner frame is number 3, so the hook
            // does nothing there and does not step again.
            if (h != "Update" || Time::frameCount() != 2) return;
            for (Probe* p : behind) p->SetEnabled(true);
            for (Probe* p : ahead) p->SetEnabled(true);
            if (nested) Engine::Step(kFrame);
        };
        Engine::Step(kFrame);
        // Counts one probe's updates in one exact frame, so that a second visit in the same frame
        // is noticed.
        auto updatesAt = [](const std::string& tag, int64_t frame) {
            return static_cast<int>(std::count(Journal().begin(), Journal().end(), tag + ".Update@" + std::to_string(frame)));
        };
        // The hook's own frame is 2; a frame stepped inside it is 3, and the outer walk goes on in
        // it, so the rest of the outer walk reads frame 3 too.
        const int64_t inner = nested ? 3 : 2;
        EXPECT_EQ(updatesAt("h", 2), 1);
        EXPECT_EQ(updatesAt("h", 3), nested ? 1 : 0);
        // With a nested frame both walks reach n while the count is 3: first the inner one, then
        // the rest of the outer one. The same holds for the probes ahead.
        EXPECT_EQ(updatesAt("n", inner), nested ? 2 : 1);
        for (int i : {0, 39}) {
            const std::string b = "b" + std::to_string(i), a = "a" + std::to_string(i);
            EXPECT_EQ(updatesAt(b, 2), 0) << b;
            // Those behind the hook are reached by the inner walk only, since the outer one has
            // already passed their places.
            EXPECT_EQ(updatesAt(b, 3), nested ? 1 : 0) << b;
            EXPECT_EQ(updatesAt(a, inner), nested ? 2 : 1) << a;
        }
        // Made live ahead of the walk: in order after the hook's neighbour.
        const auto at = [](const std::string& entry) { return std::find(Journal().begin(), Journal().end(), entry) - Journal().begin(); };
        const std::string frame = "@" + std::to_string(inner);
        EXPECT_LT(at("n.Update" + frame), at("a0.Update" + frame));
        EXPECT_LT(at("a0.Update" + frame), at("a39.Update" + frame));
        Journal().clear();
        Engine::Step(kFrame);
        // The frame after the disturbance has to be ordinary again, with nobody listed twice and
        // nobody lost.
        for (const std::string tag : {"b0", "b39", "h", "n", "a0", "a39"}) EXPECT_EQ(CountOf(tag + ".Update"), 1) << tag;
    }
}

TEST_F(EngineLifecycleTest, StepListsStayRightThroughQuietFramesAndComponentsThatStopAndComeBack) {
    auto* object = GameObject::Create("Object");
    Probe* a = AddProbe(object, "a");
    Probe* b = AddProbe(object, "b");
    Engine::StepFrames(3, kFrame);  // quiet frames: nothing leaves the lists
    // Off and on again within one frame, then off for a frame, then on: updated once a frame
    // while live, always in the order they were made.
    b->action = [&](Probe&, const std::string& hook) {
        if (hook != "Update") return;
        if (Time::frameCount() == 4) {
            a->SetEnabled(false);
            a->SetEnabled(true);
        } else if (Time::frameCount() == 5) {
            a->SetEnabled(false);
        } else if (Time::frameCount() == 7) {
            a->SetEnabled(true);
        }
    };
    Journal().clear();
    Engine::StepFrames(5, kFrame);
    std::vector<std::string> updates;
    for (const auto& e : Journal())
        if (e.find(".Update@") != std::string::npos) updates.push_back(e);
    // Frame 6 has b alone, and a comes before b again as soon as it is back, so returning does not
    // send it to the end of the order.
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update@4", "b.Update@4", "a.Update@5", "b.Update@5", "b.Update@6", "b.Update@7",
                                                 "a.Update@8", "b.Update@8"}));
    // Deactivated and back across quiet frames.
    object->SetActive(false);
    Engine::StepFrames(2, kFrame);
    object->SetActive(true);
    Journal().clear();
    Engine::Step(kFrame);
    EXPECT_EQ(CountOf("a.Update"), 1);
    EXPECT_EQ(CountOf("b.Update"), 1);
}

TEST_F(EngineLifecycleTest, AComponentEnabledByAnotherStartStartsInTheSameFrame) {
    auto* object = GameObject::Create("Object");
    auto* first = object->AddComponent<Probe>([](Probe& p) {
        p.tag = "x";
        // Disabled before it was ever live, so it has been created but has had no OnEnable.
        p.SetEnabled(false);
    });
    Probe* second = AddProbe(object, "y");
    second->action = [&](Probe&, const std::string& hook) {
        // This happens while the Starts of the frame are running. The engine has to take up x in
        // the same round, and x then goes before y in Update because it was added first.
        if (hook == "Start") first->SetEnabled(true);
    };
    Journal().clear();
    Engine::Step(kFrame);
    EXPECT_EQ(WithoutFixed(Journal()), (std::vector<std::string>{"y.Start@1", "x.OnEnable@1", "x.Start@1", "x.Update@1", "y.Update@1",
                                                                 "x.LateUpdate@1", "y.LateUpdate@1"}));
}

TEST_F(EngineLifecycleTest, ADisabledComponentStartsOnlyOnceEnabled) {
    auto* object = GameObject::Create("Object");
    auto* probe = object->AddComponent<Probe>([](Probe& p) {
        p.tag = "d";
        p.SetEnabled(false);
    });
    Engine::StepFrames(3, kFrame);
    // Creation depends on the object being active and not on the component being enabled, so
    // OnCreated is there while OnEnable and Start are missing.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"d.OnCreated@0"}));
    // OnEnable runs at once, between frames and so under number 3, but Start waits for frame 4.
    probe->SetEnabled(true);
    Engine::Step(kFrame);
    EXPECT_EQ(WithoutFixed(Journal()),
              (std::vector<std::string>{"d.OnCreated@0", "d.OnEnable@3", "d.Start@4", "d.Update@4", "d.LateUpdate@4"}));
}

TEST_F(EngineLifecycleTest, FixedUpdateStepsFromAnAccumulatorOfGameTime) {
    struct Case {
        double dt;
        float timeScale;
        int skipFrames;  // frames run before counting
        int frames;
        int fixedSteps;
    };
    // The expected number is the game time divided by 0.02: six frames of 1/60 make 0.1 seconds
    // and 5 steps, and twelve at half speed make the same. Two frames of 0.05 run 2 and then 3
    // steps, as the left-over 0.01 is carried on. Each total is a whole number of steps, so a
    // small rounding error could cost one.
    const Case cases[] = {
        {1.0 / 60, 1, 0, 6, 5},  {1.0 / 60, 1, 60, 6, 5}, {1.0 / 60, 1, 0, 600, 500}, {1.0 / 60, 0, 0, 120, 0},
        {1.0 / 60, 0.5f, 0, 12, 5}, {0.02, 1, 0, 50, 50}, {0.05, 1, 0, 2, 5},  {1.0 / 30, 1, 0, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " scale " << c.timeScale << " after " << c.skipFrames);
        Engine::Reset();
        Journal().clear();
        Time::SetTimeScale(c.timeScale);
        AddProbe(GameObject::Create("Physics"), "f");
        Engine::StepFrames(c.skipFrames, c.dt);
        // The skipped frames have set up the accumulator; their own steps must not be counted.
        Journal().clear();
        Engine::StepFrames(c.frames, c.dt);
        EXPECT_EQ(CountOf("f.FixedUpdate"), c.fixedSteps);
    }
}

TEST_F(EngineLifecycleTest, TheFixedStepSeesTheFixedDeltaAsItsDeltaTime) {
    std::vector<float> fixedDeltas, fixedTimes, frameDeltas;
    auto* probe = AddProbe(GameObject::Create("Physics"), "f");
    // During a fixed step the game clock reads differently than in the rest of the frame, so the
    // values have to be taken inside the hooks.
    probe->action = [&](Probe&, const std::string& hook) {
        if (hook == "FixedUpdate") {
            fixedDeltas.push_back(Time::deltaTime());
            fixedTimes.push_back(Time::time());
        }
        if (hook == "Update") frameDeltas.push_back(Time::deltaTime());
    };
    Engine::StepFrames(6, kFrame);
    ASSERT_EQ(fixedDeltas.size(), 5u);
    for (size_t i = 0; i < fixedDeltas.size(); ++i) {
        EXPECT_FLOAT_EQ(fixedDeltas[i], 0.02f);
        // The clock inside fixed steps moves in multiples of 0.02 from the first step on: 0.02,
        // 0.04 and so on, not the time of the frame that runs them.
        EXPECT_NEAR(fixedTimes[i], 0.02 * static_cast<double>(i + 1), 1e-6);
    }
    for (float d : frameDeltas) EXPECT_FLOAT_EQ(d, static_cast<float>(kFrame));
    // After the fixed steps the clock is back on frame time, here 0.1 seconds.
    EXPECT_NEAR(Time::time(), 6 * kFrame, 1e-6);
}

TEST_F(EngineLifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    auto* killer = AddProbe(GameObject::Create("Killer"), "k");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> childProbe(child->GetComponent<Probe>());
    bool validAfterDestroy = false;
    killer->action = [&](Probe&, const std::string& hook) {
        if (hook == "Update" && Time::frameCount() == 2) {
            Engine::Destroy(parent);
            // Asked right after Destroy in the same hook: the references still hold and the child
            // is still found under its parent.
            validAfterDestroy = parentRef && childRef && childProbe && parent->Find("Child") == child;
        }
    };
    Engine::Step(kFrame);
    Journal().clear();
    Engine::Step(kFrame);

    EXPECT_TRUE(validAfterDestroy);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childProbe);
    // The doomed objects live through the rest of their frame, then go with both hooks.
    const std::vector<std::string> parentHooks = WithoutFixed(EntriesOf("p"));
    // Both probes are updated before the killer in this frame, so it is LateUpdate that proves a
    // doomed object goes on receiving hooks.
    EXPECT_EQ(parentHooks, (std::vector<std::string>{"p.Update@2", "p.LateUpdate@2", "p.OnDisable@2", "p.OnDestroy@2"}));
    EXPECT_EQ(WithoutFixed(EntriesOf("c")),
              (std::vector<std::string>{"c.Update@2", "c.LateUpdate@2", "c.OnDisable@2", "c.OnDestroy@2"}));
    // Only the killer is left among the roots.
    EXPECT_EQ(Engine::ActiveScene()->RootCount(), 1u);

    Journal().clear();
    Engine::Step(kFrame);
    EXPECT_EQ(WithoutFixed(Journal()), (std::vector<std::string>{"k.Update@3", "k.LateUpdate@3"}));
}

TEST_F(EngineLifecycleTest, DestroyOutsideAFrameWaitsForTheEndOfTheNextOne) {
    auto* object = GameObject::Create("Object");
    AddProbe(object, "o");
    Ref<GameObject> ref(object);
    Engine::Destroy(object);
    Engine::Destroy(object);  // a second request changes nothing
    EXPECT_TRUE(ref);
    Engine::Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(CountOf("o.OnDestroy"), 1);
    // The object was marked before its first frame and still went through that frame with its
    // Update.
    EXPECT_EQ(CountOf("o.Update"), 1);
}

TEST_F(EngineLifecycleTest, AComponentDestroyedAloneLeavesItsObject) {
    auto* object = GameObject::Create("Object");
    auto* doomed = AddProbe(object, "d");
    AddProbe(object, "s");
    Ref<Probe> doomedRef(doomed);
    Ref<GameObject> objectRef(object);
    Engine::Step(kFrame);
    // Takes a component and not an object, so only this one goes.
    Engine::Destroy(doomed);
    Engine::Step(kFrame);

    EXPECT_FALSE(doomedRef);
    ASSERT_TRUE(objectRef);
    EXPECT_EQ(object->Components().size(), 1u);
    // With the first probe gone, the lookup has to move on to the second.
    EXPECT_EQ(object->GetComponent<Probe>()->tag, "s");
    EXPECT_EQ(CountOf("d.OnDisable"), 1);
    EXPECT_EQ(CountOf("d.OnDestroy"), 1);
    Journal().clear();
    Engine::Step(kFrame);
    EXPECT_EQ(WithoutFixed(Journal()), (std::vector<std::string>{"s.Update@3", "s.LateUpdate@3"}));
}

// Three objects are destroyed in one frame: one that was never active, one that was active once,
// and one that is still live. Which closing hooks they receive depends on that history.
TEST_F(EngineLifecycleTest, DestroyRunsOnDestroyOnlyForCreatedComponentsAndOnDisableOnlyForLiveOnes) {
    auto* neverActive = GameObject::Create("NeverActive");
    neverActive->SetActive(false);
    AddProbe(neverActive, "never");
    auto* wasActive = GameObject::Create("WasActive");
    auto* probe = AddProbe(wasActive, "was");
    wasActive->SetActive(false);
    // Starts as true, so the last check fails if the OnDestroy of "was" never runs to overwrite
    // it.
    bool liveDuringDestroy = true;
    probe->action = [&](Probe& self, const std::string& hook) {
        if (hook == "OnDestroy") liveDuringDestroy = self.IsActiveAndEnabled();
    };
    auto* live = AddProbe(GameObject::Create("Live"), "live");
    live->action = [&](Probe& self, const std::string& hook) {
        // Adds to the earlier answer and does not replace it. This needs "was" to be destroyed
        // first, as its action assigns the flag; the other way round the assignment would wipe out
        // this result.
        if (hook == "OnDestroy") liveDuringDestroy = liveDuringDestroy || self.IsActiveAndEnabled();
    };
    Journal().clear();
    Engine::Destroy(neverActive);
    Engine::Destroy(wasActive);
    Engine::Destroy(&live->gameObject());
    Engine::Step(kFrame);
    EXPECT_TRUE(EntriesOf("never").empty());
    // There is no OnDisable here because it already ran when the object was switched off, before
    // the journal was cleared.
    EXPECT_EQ(EntriesOf("was"), (std::vector<std::string>{"was.OnDestroy@1"}));
    EXPECT_EQ(CountOf("live.OnDisable"), 1);
    EXPECT_EQ(CountOf("live.OnDestroy"), 1);
    EXPECT_FALSE(liveDuringDestroy);
}

TEST_F(EngineLifecycleTest, AnObjectDestroyedInOnDestroyGoesInTheSameFrame) {
    auto* first = AddProbe(GameObject::Create("First"), "first");
    auto* second = GameObject::Create("Second");
    AddProbe(second, "second");
    Ref<GameObject> secondRef(second);
    first->action = [&](Probe&, const std::string& hook) {
        // This request arrives while the engine is already working through the destructions at the
        // end of the frame, so that work has to take in requests that come during it.
        if (hook == "OnDestroy") Engine::Destroy(second);
    };
    Engine::Destroy(&first->gameObject());
    Engine::Step(kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(CountOf("second.OnDestroy"), 1);
}

// Goes through the hooks one at a time. A failure must be logged and must stop neither the other
// objects nor the later hooks of the component that failed.
TEST_F(EngineLifecycleTest, AHookThatThrowsIsLoggedWithItsObjectAndTheFrameGoesOn) {
    const char* hooks[] = {"OnCreated", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"};
    for (const char* hook : hooks) {
        SCOPED_TRACE(hook);
        Engine::Reset();
        Journal().clear();
        LogCapture log;
        auto* thrower = GameObject::Create("Thrower");
        thrower->AddComponent<Probe>([&](Probe& p) {
            p.tag = "t";
            // Set while configuring, so that OnCreated and OnEnable can fail too; both run before
            // AddComponent returns.
            p.throwOn = hook;
        });
        AddProbe(GameObject::Create("Bystander"), "b");
        Engine::StepFrames(3, kFrame);
        Engine::Destroy(thrower);
        Engine::Step(kFrame);

        EXPECT_TRUE(log.Has(LogLevel::Error, "'Thrower'"));
        // The message has to name the object, the component type with its hook, and the text of
        // the exception.
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("Probe.") + hook));
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("probe failure in ") + hook));
        // Three frames and the one that destroys the thrower make four.
        EXPECT_EQ(CountOf("b.Update"), 4);
        EXPECT_EQ(CountOf("b.LateUpdate"), 4);
        // The failing component keeps its other hooks, to the end of the frame it was destroyed in.
        EXPECT_EQ(CountOf("t.Update"), 4);
        // This holds when OnDestroy is the hook that throws as well, since the probe records it
        // before throwing.
        EXPECT_EQ(CountOf("t.OnDestroy"), 1);
    }
}

TEST_F(EngineLifecycleTest, SendApplicationPauseReachesEveryLiveComponent) {
    AddProbe(GameObject::Create("Started"), "started");
    Engine::Step(kFrame);
    // Added after the frame, so it is live but has had no Start; it is told about the pause all
    // the same.
    AddProbe(GameObject::Create("NotYetStarted"), "fresh");
    auto* inactive = GameObject::Create("Inactive");
    AddProbe(inactive, "inactive");
    inactive->SetActive(false);
    auto* disabled = AddProbe(GameObject::Create("Disabled"), "disabled");
    disabled->SetEnabled(false);
    auto* persistent = GameObject::Create("Persistent");
    AddProbe(persistent, "persistent");
    Engine::DontDestroyOnLoad(persistent);
    Journal().clear();

    Engine::SendApplicationPause(true);
    Engine::SendApplicationPause(false);
    // The disabled and the inactive probe are missing. Pausing works at once, without a frame, so
    // the number is still 1.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"started.Pause@1", "fresh.Pause@1", "persistent.Pause@1",
                                                   "started.Resume@1", "fresh.Resume@1", "persistent.Resume@1"}));
}

TEST_F(EngineLifecycleTest, QuitRunsEveryQuitHookThenDestroysEverythingWithHooks) {
    auto* root = GameObject::Create("Root");
    AddProbe(root, "root");
    AddProbe(GameObject::Create("Child", root), "child");
    auto* persistent = GameObject::Create("Persistent");
    AddProbe(persistent, "persistent");
    Engine::DontDestroyOnLoad(persistent);
    Ref<GameObject> rootRef(root), persistentRef(persistent);
    Engine::Step(kFrame);
    Journal().clear();

    Engine::Quit();
    EXPECT_TRUE(Engine::IsQuitting());
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(persistentRef);
    const auto& j = Journal();
    // Stops the test here if there are too few entries, because the next check reads the first
    // three.
    ASSERT_GE(j.size(), 3u);
    // All quit hooks come before the first destruction, so a component can still reach the others
    // while it handles the quit.
    EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 3),
              (std::vector<std::string>{"root.Quit@1", "child.Quit@1", "persistent.Quit@1"}));
    EXPECT_EQ(CountOf("root.OnDestroy"), 1);
    EXPECT_EQ(CountOf("child.OnDestroy"), 1);
    EXPECT_EQ(CountOf("persistent.OnDestroy"), 1);
    Engine::Quit();  // once only
    EXPECT_EQ(CountOf("root.Quit"), 1);
}

TEST_F(EngineLifecycleTest, QuitAskedForDuringAFrameWaitsForItsEnd) {
    auto* quitter = AddProbe(GameObject::Create("QuitButton"), "q");
    AddProbe(GameObject::Create("Other"), "o");
    quitter->action = [](Probe&, const std::string& hook) {
        // The request comes in the middle of frame 2. That frame still finishes, which the
        // LateUpdate of q and the Update of o show, and only then do the quit hooks and the
        // destruction follow.
        if (hook == "Update" && Time::frameCount() == 2) Engine::Quit();
    };
    Engine::StepFrames(2, kFrame);
    EXPECT_TRUE(Engine::IsQuitting());
    EXPECT_EQ(CountOf("q.LateUpdate"), 2);
    EXPECT_EQ(CountOf("o.Update"), 2);
    EXPECT_EQ(CountOf("q.Quit"), 1);
    EXPECT_EQ(CountOf("q.OnDestroy"), 1);
    EXPECT_EQ(CountOf("o.OnDestroy"), 1);
    EXPECT_EQ(Engine::ActiveScene()->RootCount(), 0u);
}

TEST_F(EngineLifecycleTest, ResetReturnsToACleanStartWithoutHooks) {
    // Registrations outlive resets, so register once per process.
    static int resets = 0;
    // The comma expression registers the callback and yields true. As a static initialiser it runs
    // once, so repeating this test in the same process does not register a second callback and
    // double the count.
    static const bool registered = (Engine::RegisterReset([] { ++resets; }), true);
    (void)registered;
    // The counter is static and may hold resets from before, so it starts again here.
    resets = 0;

    const int32_t firstId = GameObject::Create("First")->GetInstanceID();
    auto* object = GameObject::Create("Busy");
    auto* probe = AddProbe(object, "busy");
    Engine::DontDestroyOnLoad(GameObject::Create("Persistent"));
    Time::SetTimeScale(0.5f);
    Engine::StepFrames(10, kFrame);
    struct Waiter {
        static Routine Forever() {
            while (true) co_await NextFrame();
        }
    };
    probe->StartRoutine(Waiter::Forever());
    DelayedCalls::After(object, 5, [] {});
    Tweens::Move(object->transform, {1, 1, 1}, 5);
    // Leaves a destruction waiting as well. Its hooks would run at the end of the next frame if
    // the reset did not drop it.
    Engine::Destroy(object);
    Journal().clear();

    Engine::Reset();
    EXPECT_EQ(resets, 1);
    // A reset frees everything without OnDisable or OnDestroy, unlike Quit, which runs the closing
    // hooks.
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Engine::ActiveScene()->RootCount(), 0u);
    EXPECT_EQ(Engine::PersistentScene()->RootCount(), 0u);
    EXPECT_EQ(Engine::LoadedScenes().size(), 2u);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Engine::RoutineCount(), 0u);
    EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Ids start again too, so the first object after the reset has the same id as the first one
    // before it.
    EXPECT_EQ(GameObject::Create("Again")->GetInstanceID(), firstId);
    Engine::StepFrames(2, kFrame);  // nothing left over runs
    EXPECT_TRUE(Journal().empty());
}

// Frees its own object at once from its Update on the given frame.
struct SelfFreeing : Component {
    GATEHOLD_TYPE(SelfFreeing)
public:
    int64_t frame = 0;

protected:
    // Freeing the object ends this component while its own hook is still running. The call is
    // therefore the last statement, and nothing of the component may be used after it.
    void Update() override {
        Journal().push_back("s.Update@" + std::to_string(Time::frameCount()));
        if (Time::frameCount() == frame) Engine::DestroyImmediate(&gameObject());
    }
};

// The frame's walks hold plain pointers that a component clears as it is freed: one freed at once
// in the middle of a walk (by an earlier hook, or by its own) is never reached again, the walk
// goes on with the ones after it, and one made in its place waits for its Start.
TEST_F(EngineLifecycleTest, AComponentFreedDuringAWalkIsNotCalledAndTheWalkGoesOn) {
    for (const char* hook : {"Update", "LateUpdate", "FixedUpdate", "Start"}) {
        SCOPED_TRACE(hook);
        Engine::Reset();
        Journal().clear();
        auto* a = AddProbe(GameObject::Create("A"), "a");
        auto* b = AddProbe(GameObject::Create("B"), "b");
        AddProbe(GameObject::Create("C"), "c");
        // Start runs in frame 1 only. For the other hooks frame 2 is used, when all three have
        // started.
        const int64_t at = hook == std::string("Start") ? 1 : 2;
        GameObject* doomed = &b->gameObject();
        // The captured hook is a std::string copy, so that the comparison in the action looks at
        // the text and not at pointers.
        a->action = [&, hook = std::string(hook)](Probe&, const std::string& h) {
            if (h != hook || Time::frameCount() != at) return;
            Engine::DestroyImmediate(doomed);
            // Made directly after B is freed, so it may be given B's old memory. A walk that still
            // held the old address would then call D too early.
            AddProbe(GameObject::Create("D"), "d");
        };
        // One fixed step a frame.
        Engine::StepFrames(3, 0.02);
        // B has had the hook in the frames before it was freed and not in that one: 0 times for
        // Start and once for the others.
        EXPECT_EQ(CountOf("b." + std::string(hook)), static_cast<int>(at) - 1);
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "c." + std::string(hook) + "@" + std::to_string(at)), 1);
        EXPECT_EQ(CountOf("b.OnDestroy"), 1);
        EXPECT_EQ(CountOf("d.Start"), 1);
        // Made in frame 2, D starts in frame 3, the last one, so it has each of the other hooks
        // once. In the Start case, its one Start is what is counted.
        EXPECT_EQ(CountOf("d." + std::string(hook)), 1);
        EXPECT_EQ(CountOf("a.Update"), 3);
        EXPECT_EQ(CountOf("c.Update"), 3);
    }
    // The second half covers a component that frees its own object while the walk is standing on
    // it.
    Engine::Reset();
    Journal().clear();
    AddProbe(GameObject::Create("A"), "a");
    GameObject::Create("S")->AddComponent<SelfFreeing>([](SelfFreeing& s) { s.frame = 2; });
    AddProbe(GameObject::Create("C"), "c");
    Engine::StepFrames(3, 0.02);
    // Updated in frames 1 and 2, the second being the one in which it frees itself. C stands
    // behind it and must not lose its turn in that frame.
    EXPECT_EQ(CountOf("s.Update"), 2);
    EXPECT_EQ(CountOf("c.Update"), 3);
    EXPECT_EQ(CountOf("c.LateUpdate"), 3);
}

}  // namespace
}  // namespace gatehold::platform
