/*
 * Checks how coroutine routines run inside the engine's frame loop: when they start and resume,
 * how long their waits last, and what stops, frees or refuses them. A test puts a component on a
 * new object, hands a coroutine to StartRoutine and then steps the engine by hand in frames of a
 * sixtieth of a second. The coroutines report back through a shared trace, whose entries carry the
 * frame number, or through pointers to the test's locals. Those locals have to outlive a coroutine
 * that writes to them, which is why several tests reset the engine before they return.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
// Sixty of these make one second, so a wait of 1.0 begun in frame 0 is expected to end in frame
// 60.
constexpr double kFrame = 1.0 / 60.0;

// Static, so its entries outlast a test; the fixture's SetUp empties it.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}
// Joins the text and the current frame, so a trace checks timing as well as order: "a0" marked in
// frame 0 becomes "a0@0".
void Mark(const std::string& what) { Trace().push_back(what + "@" + std::to_string(Time::frameCount())); }

struct Host : Component {
    GATEHOLD_TYPE(Host)
public:
    std::function<void(Host&)> onUpdate;
    // Kept here so that a running routine can stop itself by handle through the host pointer it
    // was given.
    RoutineHandle last = 0;

protected:
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

Host* MakeHost(const std::string& name = "Host", GameObject* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Host>();
}

// Sets a flag when the routine's frame is freed, stopped or finished.
struct FreedFlag {
    // The destructor writes through this, so it must point at something that outlives the
    // coroutine frame.
    bool* freed;
    ~FreedFlag() { *freed = true; }
};

// Leaves one mark a frame, then an end mark in the frame after: a count of 2 started in frame 0
// marks frames 0, 1 and 2. The name is taken by value so that the coroutine frame holds its own
// copy; a reference to the caller's temporary would dangle after the first wait.
Routine Steps(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        Mark(name + std::to_string(i));
        co_await NextFrame();
    }
    Mark(name + " end");
}

// Has no end of its own. It counts before it waits, so the start gives one tick and n resumed
// frames bring the count to n + 1; the tests below rely on that sum.
Routine Ticker(int* ticks, bool* freed) {
    FreedFlag flag{freed};
    while (true) {
        ++*ticks;
        co_await NextFrame();
    }
}

// Records the frame in which the condition let it go on. Until then the caller's value stays, so
// -1 reads as "not resumed".
Routine Wait(WaitCondition condition, int64_t* resumedAt) {
    co_await condition;
    *resumedAt = Time::frameCount();
}

class EngineRoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Trace().clear(); }
};

// The first mark is there before any step because StartRoutine runs the body up to its first wait.
// Frame 2 leaves the loop and ends the routine, so frames 3 and 4 add nothing.
TEST_F(EngineRoutineTest, RunsAtOnceToTheFirstWaitThenOnceAFrame) {
    auto* host = MakeHost();
    host->StartRoutine(Steps("a", 2));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a0@0"}));
    EXPECT_EQ(Engine::RoutineCount(), 1u);
    Engine::StepFrames(4, kFrame);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a0@0", "a1@1", "a end@2"}));
    EXPECT_EQ(Engine::RoutineCount(), 0u);
}

// r0 appears in frame 2 but r1 only in frame 3: a routine started in an Update is not resumed
// again in that same frame. In frames 3 and 4 the update mark comes first, which fixes the order
// of the two phases.
TEST_F(EngineRoutineTest, ARoutineStartedInAFrameResumesInTheNextAfterTheUpdates) {
    auto* host = MakeHost();
    host->onUpdate = [](Host& self) {
        Mark("update");
        if (Time::frameCount() == 2) self.StartRoutine(Steps("r", 2));
    };
    Engine::StepFrames(4, kFrame);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"update@1", "update@2", "r0@2", "update@3", "r1@3", "update@4",
                                                 "r end@4"}));
}

TEST_F(EngineRoutineTest, ARoutineStartedByARoutineRunsAtOnce) {
    struct Nest {
        static Routine Outer(Host* host) {
            Mark("outer");
            co_await NextFrame();
            // The inner routine runs to its first wait inside this call, so its mark comes before
            // the outer one's next mark. It is not resumed in this frame either, although the
            // routines are being run just then.
            host->StartRoutine(Steps("inner", 1));
            Mark("outer after start");
        }
    };
    // MakeHost() is evaluated before the arguments of the call, a C++17 rule, so the host already
    // exists when FindObjectOfType looks for it.
    MakeHost()->StartRoutine(Nest::Outer(Engine::FindObjectOfType<Host>()));
    Engine::StepFrames(3, kFrame);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"outer@0", "inner0@1", "outer after start@1", "inner end@2"}));
}

// The expected frame is skipFrames plus the wait in frames. One second at half speed takes 120
// frames, and half a second at double speed takes 15. Thirty seconds would need 1800, far beyond
// the 300 that are stepped, so it stays at -1.
TEST_F(EngineRoutineTest, TimedWaitsCountGameOrRealTime) {
    struct Case {
        const char* what;
        double seconds;
        float timeScale;
        bool realtime;
        int skipFrames;  // frames before the routine starts
        int64_t resumedAt;  // -1: not within 300 frames
    };
    const Case cases[] = {
        {"one second of game time", 1.0, 1, false, 0, 60},
        {"one second started later", 1.0, 1, false, 10, 70},
        {"one real second", 1.0, 1, true, 0, 60},
        {"half speed", 1.0, 0.5f, false, 0, 120},
        {"double speed", 0.5, 2, false, 0, 15},
        {"stopped game time", 1.0, 0, false, 0, -1},
        {"real time with game time stopped", 1.0, 0, true, 0, 60},
        {"real time ignores the scale", 1.0, 4, true, 3, 63},
        {"zero seconds waits for the next frame", 0, 1, false, 0, 1},
        {"thirty seconds", 30.0, 1, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected frames count from 0 in each case. The reset also frees a routine that the
        // case before left waiting, whose resumedAt is already gone.
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        auto* host = MakeHost();
        Engine::StepFrames(c.skipFrames, kFrame);
        int64_t resumedAt = -1;
        host->StartRoutine(Wait(c.realtime ? WaitSecondsRealtime(c.seconds) : WaitSeconds(c.seconds), &resumedAt));
        for (int i = 0; i < 300 && resumedAt < 0; ++i) Engine::Step(kFrame);
        EXPECT_EQ(resumedAt, c.resumedAt);
    }
}

TEST_F(EngineRoutineTest, FrameAndConditionWaits) {
    auto* host = MakeHost();
    bool flag = false;
    host->onUpdate = [&](Host&) {
        if (Time::frameCount() == 5) flag = true;
    };
    // Starts at -1 so that a routine that was not resumed cannot pass for one that was.
    int64_t frames = -1, until = -1, whileAt = -1;
    host->StartRoutine(Wait(WaitFrames(3), &frames));
    // Set during the Update of frame 5: the routines of that frame already see it.
    host->StartRoutine(Wait(WaitUntil([&] { return flag; }), &until));
    // Goes on in the first frame in which the condition is false, here 7.
    host->StartRoutine(Wait(WaitWhile([&] { return Time::frameCount() < 7; }), &whileAt));
    Engine::StepFrames(10, kFrame);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(until, 5);
    EXPECT_EQ(whileAt, 7);
}

// The ticker has 3 ticks when it is stopped: one at the start and one for each of two frames.
// Stopping or deactivating holds it there, while a destruction leaves it a fourth. The bystander
// runs through all five frames and reaches 6, which shows that only the intended routine was
// ended.
TEST_F(EngineRoutineTest, EveryWayOfStoppingEndsTheRoutineAndFreesIt) {
    struct Case {
        const char* what;
        std::function<void(Host&, RoutineHandle)> stop;
        int ticksAfter;  // the deferred destruction lets the routine run once more
    };
    const std::vector<Case> cases = {
        {"by handle", [](Host& h, RoutineHandle id) { h.StopRoutine(id); }, 3},
        {"all of the component's", [](Host& h, RoutineHandle) { h.StopAllRoutines(); }, 3},
        {"deactivating the object", [](Host& h, RoutineHandle) { h.gameObject().SetActive(false); }, 3},
        {"deactivating a parent", [](Host& h, RoutineHandle) { h.gameObject().Parent()->SetActive(false); }, 3},
        {"destroying the object", [](Host& h, RoutineHandle) { Engine::Destroy(&h.gameObject()); }, 4},
        {"destroying the parent", [](Host& h, RoutineHandle) { Engine::Destroy(h.gameObject().Parent()); }, 4},
        {"destroying the component", [](Host& h, RoutineHandle) { Engine::Destroy(&h); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parent is there for the cases that act on it; the others leave it alone.
        auto* host = MakeHost("Host", GameObject::Create("Parent"));
        auto* bystander = MakeHost("Bystander");
        int ticks = 0, otherTicks = 0;
        bool freed = false, otherFreed = false;
        RoutineHandle id = host->StartRoutine(Ticker(&ticks, &freed));
        bystander->StartRoutine(Ticker(&otherTicks, &otherFreed));
        EXPECT_NE(id, 0);
        Engine::StepFrames(2, kFrame);
        c.stop(*host, id);
        Engine::StepFrames(3, kFrame);
        EXPECT_EQ(ticks, c.ticksAfter);
        EXPECT_TRUE(freed);
        EXPECT_EQ(otherTicks, 6);
        EXPECT_FALSE(otherFreed);
        EXPECT_EQ(Engine::RoutineCount(), 1u);
        Engine::Reset();  // frees the bystander while its flags are still in scope
        EXPECT_TRUE(otherFreed);
    }
}

// The single tick is the one from the start. Deactivating ends the routine for good rather than
// pausing it, so the three frames after reactivation add none.
TEST_F(EngineRoutineTest, ReactivatingTheObjectDoesNotRestartAStoppedRoutine) {
    auto* host = MakeHost();
    int ticks = 0;
    bool freed = false;
    host->StartRoutine(Ticker(&ticks, &freed));
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    Engine::StepFrames(3, kFrame);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(freed);
}

// Unlike deactivating the object, this leaves the routine running: one tick at the start and three
// from the frames make 4.
TEST_F(EngineRoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    auto* host = MakeHost();
    int ticks = 0;
    bool freed = false;
    host->StartRoutine(Ticker(&ticks, &freed));
    host->SetEnabled(false);
    Engine::StepFrames(3, kFrame);
    EXPECT_EQ(ticks, 4);
    Engine::Reset();  // frees the routine while its counters are in scope
}

// A coroutine frame cannot be freed while its own code is running, so a stop from inside takes
// effect at the next wait. Steps therefore reaches 1 and not 2.
TEST_F(EngineRoutineTest, ARoutineMayStopItselfWhileRunning) {
    struct Case {
        const char* what;
        bool beforeFirstWait;
        std::function<void(Host&)> stop;
    };
    const std::vector<Case> cases = {
        {"by its handle", false, [](Host& h) { h.StopRoutine(h.last); }},
        {"by stopping all", false, [](Host& h) { h.StopAllRoutines(); }},
        {"by deactivating its object", false, [](Host& h) { h.gameObject().SetActive(false); }},
        {"by stopping all before its first wait", true, [](Host& h) { h.StopAllRoutines(); }},
        {"by deactivating its object before its first wait", true, [](Host& h) { h.gameObject().SetActive(false); }},
    };
    // A static function and not a capturing lambda: parameters are copied into the coroutine
    // frame, while a lambda's captures stay in the closure object and could be gone when the
    // routine resumes.
    struct Self {
        static Routine Run(Host* host, bool early, std::function<void(Host&)> stop, int* steps, bool* freed) {
            FreedFlag flag{freed};
            if (!early) co_await NextFrame();
            stop(*host);
            ++*steps;  // the rest of this step still runs
            co_await NextFrame();
            ++*steps;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* host = MakeHost();
        int steps = 0;
        bool freed = false;
        // The handle is stored only once StartRoutine returns. A routine that stops itself before
        // its first wait runs inside that call, so the early cases do not use the handle.
        host->last = host->StartRoutine(Self::Run(host, c.beforeFirstWait, c.stop, &steps, &freed));
        Engine::StepFrames(3, kFrame);
        EXPECT_EQ(steps, 1);
        EXPECT_TRUE(freed);
        EXPECT_EQ(Engine::RoutineCount(), 0u);
        Engine::Reset();
    }
}

TEST_F(EngineRoutineTest, AFailingRoutineIsLoggedAndEndsWhileOthersGoOn) {
    struct Failing {
        static Routine AtOnce() {
            throw std::runtime_error("broken at start");
            // Not reached, but it makes this function a coroutine. Without it the exception would
            // leave the plain call, before StartRoutine had a routine to run.
            co_return;
        }
        static Routine Later(bool* freed) {
            FreedFlag flag{freed};
            co_await NextFrame();
            throw std::runtime_error("broken later");
        }
        static Routine InItsWait() {
            // The condition throws, not the body. The routine must end there, so the mark below
            // stays out of the trace.
            co_await WaitUntil([]() -> bool { throw std::runtime_error("broken condition"); });
            Mark("after the broken condition");
        }
    };
    LogCapture log;
    auto* host = MakeHost("Worker");
    int ticks = 0;
    bool tickerFreed = false, laterFreed = false;
    host->StartRoutine(Ticker(&ticks, &tickerFreed));
    host->StartRoutine(Failing::AtOnce());
    EXPECT_TRUE(log.Has(LogLevel::Error, "broken at start"));
    host->StartRoutine(Failing::Later(&laterFreed));
    host->StartRoutine(Failing::InItsWait());
    Engine::StepFrames(3, kFrame);

    EXPECT_TRUE(log.Has(LogLevel::Error, "broken later"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "broken condition"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "'Worker'"));
    EXPECT_TRUE(laterFreed);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(Engine::RoutineCount(), 1u);
    // The ticker is still alive, and its flag writes to tickerFreed when it is freed, so that has
    // to happen before the locals go.
    Engine::Reset();
}

// An object counts as inactive through its parent as well as by itself. The refused routine is not
// kept for later: reactivating and stepping leaves the trace empty.
TEST_F(EngineRoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    for (bool viaParent : {false, true}) {
        SCOPED_TRACE(viaParent ? "inactive parent" : "inactive object");
        Engine::Reset();
        LogCapture log;
        auto* parent = GameObject::Create("Parent");
        auto* host = MakeHost("Sleeper", parent);
        (viaParent ? parent : &host->gameObject())->SetActive(false);
        // Steps would mark "never0" at once if it ran at all, so the empty trace shows that even
        // its first part was held back.
        EXPECT_EQ(host->StartRoutine(Steps("never", 1)), 0);
        EXPECT_TRUE(log.Has(LogLevel::Error, "'Sleeper'"));
        EXPECT_TRUE(Trace().empty());
        EXPECT_EQ(Engine::RoutineCount(), 0u);
        (viaParent ? parent : &host->gameObject())->SetActive(true);
        Engine::StepFrames(2, kFrame);
        EXPECT_TRUE(Trace().empty());
    }
}

struct LastWish : Component {
    GATEHOLD_TYPE(LastWish)
public:
    RoutineHandle* started = nullptr;

protected:
    // Writes through the pointer without a check, so the test sets it while adding the component.
    void OnDestroy() override { *started = StartRoutine(Steps("too late", 3)); }
};

TEST_F(EngineRoutineTest, AComponentBeingDestroyedCannotStartARoutine) {
    LogCapture log;
    // Neither a refusal nor a real handle, so the 0 expected below also proves that OnDestroy ran.
    RoutineHandle started = -1;
    auto* object = GameObject::Create("Leaving");
    object->AddComponent<LastWish>([&](LastWish& w) { w.started = &started; });
    Engine::Destroy(object);
    Engine::Step(kFrame);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "'Leaving'"));
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(Engine::RoutineCount(), 0u);
    // Deactivating another object later must not reach back into the freed component.
    GameObject::Create("Other")->SetActive(false);
    Engine::StepFrames(4, kFrame);
    EXPECT_TRUE(Trace().empty());
}

}  // namespace
}  // namespace gatehold::platform
