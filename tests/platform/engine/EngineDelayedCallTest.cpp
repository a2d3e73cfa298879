/*
 * Steps the engine by hand in frames of fixed length and checks in which frame, in what order and
 * whether delayed calls run. Most tests schedule through an Executer bound to a game object, and a
 * few go straight to DelayedCalls. Callbacks write to locals captured by reference, which the test
 * compares after the last step. Frame counts and pending calls are shared engine state, so the
 * table tests reset the engine before each row and count from frame 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
// Sixty steps make one second, which turns the delays below into frames: 0.25 s is 15 frames and
// 0.1 s is 6.
constexpr double kFrame = 1.0 / 60.0;

struct Scheduler : Component {
    GATEHOLD_TYPE(Scheduler)
public:
    Executer executer;
    // Lets a test run code inside the Update of a chosen frame; left empty, Update does nothing.
    std::function<void(Scheduler&)> onUpdate;

protected:
    // Binding makes this object the owner of the executer's calls, so they end when it is
    // deactivated or destroyed.
    void OnCreated() override { executer.Bind(&gameObject()); }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

Scheduler* MakeScheduler(const std::string& name = "Scheduler", GameObject* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Scheduler>();
}

// Steps until `done` or `limit` frames; answers the frame count at the end.
int64_t StepUntil(const std::function<bool()>& done, int limit = 400) {
    // The condition is checked before each step, so the count returned is that of the frame in
    // which it came true, or of the last one if the limit ran out.
    for (int i = 0; i < limit && !done(); ++i) Engine::Step(kFrame);
    return Time::frameCount();
}

TEST(EngineDelayedCallTest, AfterFramesScheduledInFrameFRunsInFramePlusN) {
    struct Case {
        int64_t frames;
        int64_t scheduledIn;  // 0: between frames, before the first
        int64_t runsIn;
    };
    // A call asked for in frame 3 with a delay of 2 runs in frame 5; one asked for before the
    // first frame with a delay of 1 runs in frame 1. Delays of 0 and -2 count as 1, so a call
    // never runs in the frame that scheduled it.
    const Case cases[] = {{1, 3, 4}, {2, 3, 5}, {5, 3, 8}, {1, 0, 1}, {3, 0, 3}, {0, 3, 4}, {-2, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames from frame " << c.scheduledIn);
        Engine::Reset();
        auto* s = MakeScheduler();
        int64_t ranIn = -1;
        auto schedule = [&] { s->executer.DelayFrames(c.frames, [&] { ranIn = Time::frameCount(); }); };
        if (c.scheduledIn == 0)
            schedule();
        else
            s->onUpdate = [&](Scheduler&) {
                if (Time::frameCount() == c.scheduledIn) schedule();
            };
        StepUntil([&] { return ranIn >= 0; }, 20);
        EXPECT_EQ(ranIn, c.runsIn);
    }
}

TEST(EngineDelayedCallTest, AfterSecondsCountsGameOrRealTime) {
    struct Case {
        const char* what;
        double seconds;
        float timeScale;
        bool realtime;
        int64_t runsIn;  // -1: not within 400 frames
    };
    // At half speed a frame adds 1/120 s of game time, so one second takes 120 frames. Real time
    // ignores the scale but still advances by the stepped frame length and not by the wall clock,
    // hence exactly 60.
    const Case cases[] = {
        {"a second of game time", 1.0, 1, false, 60},
        {"a real second", 1.0, 1, true, 60},
        {"half speed", 1.0, 0.5f, false, 120},
        {"stopped game time", 1.0, 0, false, -1},
        {"real time while game time is stopped", 1.0, 0, true, 60},
        {"zero seconds: next frame", 0, 1, false, 1},
        {"a quarter second", 0.25, 1, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        auto* s = MakeScheduler();
        // Stays -1 if the call never runs, which is what the row with stopped game time expects
        // after all 400 frames.
        int64_t ranIn = -1;
        auto action = [&] { ranIn = Time::frameCount(); };
        if (c.realtime)
            s->executer.DelayRealtime(c.seconds, action);
        else
            s->executer.Delay(c.seconds, action);
        StepUntil([&] { return ranIn >= 0; });
        EXPECT_EQ(ranIn, c.runsIn);
    }
}

// The owner has two calls, due in frame 3 and after 0.5 s (30 frames), and each row cancels after
// frame 1. Cancelling by handle removes only the first, so one still runs; the other rows remove
// both. The bystander's call has another owner and must run in every row.
TEST(EngineDelayedCallTest, CallsAreCancelledByHandleAndWithTheirOwner) {
    struct Case {
        const char* what;
        std::function<void(Scheduler&, DelayHandle)> cancel;
        int ranAfter;     // calls of the owner that still run
        bool reactivate;  // coming back must not bring cancelled calls back
    };
    const std::vector<Case> cases = {
        {"by handle", [](Scheduler& s, DelayHandle h) { s.executer.Cancel(h); }, 1, false},
        {"by the static handle", [](Scheduler&, DelayHandle h) { DelayedCalls::Cancel(h); }, 1, false},
        {"all of the executer's", [](Scheduler& s, DelayHandle) { s.executer.CancelAll(); }, 0, false},
        {"deactivating the owner", [](Scheduler& s, DelayHandle) { s.gameObject().SetActive(false); }, 0, true},
        {"deactivating the owner's parent", [](Scheduler& s, DelayHandle) { s.gameObject().Parent()->SetActive(false); },
         0, true},
        {"destroying the owner", [](Scheduler& s, DelayHandle) { Engine::Destroy(&s.gameObject()); }, 0, false},
        {"destroying the owner's parent", [](Scheduler& s, DelayHandle) { Engine::Destroy(s.gameObject().Parent()); }, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        auto* parent = GameObject::Create("Parent");
        auto* s = MakeScheduler("Owner", parent);
        int ran = 0, bystanderRan = 0;
        DelayHandle h = s->executer.DelayFrames(3, [&] { ++ran; });
        s->executer.Delay(0.5, [&] { ++ran; });
        MakeScheduler("Bystander")->executer.DelayFrames(3, [&] { ++bystanderRan; });
        EXPECT_TRUE(DelayedCalls::IsPending(h));
        Engine::Step(kFrame);
        c.cancel(*s, h);
        // Steps one frame while inactive, then turns on both parent and owner, since the row may
        // have switched off either. Rows that destroy the owner must leave this false, as it uses
        // the owner again.
        if (c.reactivate) {
            Engine::Step(kFrame);
            parent->SetActive(true);
            s->gameObject().SetActive(true);
        }
        Engine::StepFrames(60, kFrame);
        EXPECT_EQ(ran, c.ranAfter);
        EXPECT_FALSE(DelayedCalls::IsPending(h));
        EXPECT_EQ(bystanderRan, 1);
    }
}

// Both executers have the same owner, so CancelAll must go by executer and not by object. The
// second one's calls, due after 2 and 6 frames, both fall within the 10 steps.
TEST(EngineDelayedCallTest, TwoExecutersOnOneObjectCancelOnlyTheirOwnCalls) {
    auto* object = GameObject::Create("Shared");
    auto* first = object->AddComponent<Scheduler>();
    auto* second = object->AddComponent<Scheduler>();
    int firstRan = 0, secondRan = 0;
    first->executer.DelayFrames(2, [&] { ++firstRan; });
    second->executer.DelayFrames(2, [&] { ++secondRan; });
    second->executer.Delay(0.1, [&] { ++secondRan; });
    first->executer.CancelAll();
    Engine::StepFrames(10, kFrame);
    EXPECT_EQ(firstRan, 0);
    EXPECT_EQ(secondRan, 2);
}

// The executer lives outside the object and outlasts it. Being bound to a dead object differs from
// never being bound: the call is refused at once, with an invalid handle and nothing left pending.
TEST(EngineDelayedCallTest, AnExecuterWhoseObjectIsGoneSchedulesNothing) {
    Executer executer;
    {
        auto* object = GameObject::Create("Gone");
        executer.Bind(object);
        EXPECT_TRUE(executer.IsBound());
        Engine::Destroy(object);
        Engine::Step(kFrame);
    }
    int ran = 0;
    DelayHandle h = executer.DelayFrames(1, [&] { ++ran; });
    EXPECT_FALSE(h.Valid());
    executer.Delay(0, [&] { ++ran; });
    Engine::StepFrames(3, kFrame);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
}

// With no owner, whether from an unbound executer or a null one, there is no object whose end
// could cancel the call.
TEST(EngineDelayedCallTest, CallsWithoutAnOwnerRunRegardless) {
    int ran = 0;
    Executer unbound;
    unbound.DelayFrames(1, [&] { ++ran; });
    DelayedCalls::After(nullptr, 0.1, [&] { ++ran; });
    Engine::StepFrames(10, kFrame);
    EXPECT_EQ(ran, 2);
}

TEST(EngineDelayedCallTest, ACallMayScheduleAndCancelOthers) {
    auto* s = MakeScheduler();
    std::vector<int64_t> frames;
    DelayHandle doomed;
    // Captures doomed by reference because it is assigned only further down; by frame 2 it holds
    // the handle. Both calls are due then, and this one was scheduled first, so it can still
    // cancel the other and -1 is never recorded. The two calls it adds wait for frame 3, even the
    // one with zero delay.
    s->executer.DelayFrames(2, [&] {
        frames.push_back(Time::frameCount());
        s->executer.DelayFrames(1, [&] { frames.push_back(Time::frameCount()); });
        s->executer.Delay(0, [&] { frames.push_back(Time::frameCount()); });
        s->executer.Cancel(doomed);  // due in this same frame, after this one
    });
    doomed = s->executer.DelayFrames(2, [&] { frames.push_back(-1); });
    Engine::StepFrames(6, kFrame);
    EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 3}));
}

struct Recorder : Component {
    GATEHOLD_TYPE(Recorder)
public:
    std::vector<std::string>* order = nullptr;

protected:
    void Update() override { order->push_back("update"); }
    void LateUpdate() override { order->push_back("late"); }
};

TEST(EngineDelayedCallTest, CallsRunAfterRoutinesAndBeforeLateUpdateInScheduleOrder) {
    std::vector<std::string> order;
    // The pointer is set in the initialiser because Update and LateUpdate use it without a null
    // check.
    auto* recorder = GameObject::Create("Recorder")->AddComponent<Recorder>([&](Recorder& r) { r.order = &order; });
    struct Mark {
        // Takes the list as a parameter, which a coroutine keeps in its own frame across the wait;
        // a lambda's captures would live only as long as the lambda.
        static Routine Once(std::vector<std::string>* order) {
            co_await NextFrame();
            order->push_back("routine");
        }
    };
    recorder->StartRoutine(Mark::Once(&order));
    DelayedCalls::AfterFrames(&recorder->gameObject(), 1, [&] { order.push_back("call 1"); });
    DelayedCalls::AfterFrames(&recorder->gameObject(), 1, [&] { order.push_back("call 2"); });
    Engine::Step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "routine", "call 1", "call 2", "late"}));
}

// An exception ends only the call that threw it. The log carries its message and the owner's name,
// and the failed call is removed, not tried again.
TEST(EngineDelayedCallTest, AFailingCallIsLoggedAndTheOthersRun) {
    LogCapture log;
    auto* s = MakeScheduler("Timer");
    int ran = 0;
    s->executer.DelayFrames(1, [] { throw std::runtime_error("call broke"); });
    s->executer.DelayFrames(1, [&] { ++ran; });
    Engine::Step(kFrame);
    EXPECT_TRUE(log.Has(LogLevel::Error, "call broke"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "'Timer'"));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
}

}  // namespace
}  // namespace gatehold::platform
