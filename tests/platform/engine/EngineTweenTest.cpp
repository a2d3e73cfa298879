/*
 * Checks the tween system: the easing curves, the timing of tweens frame by frame, and the helpers
 * that move, scale, jump, rotate or follow a path. A tween is made with a duration in seconds and
 * then advanced by stepping the engine, so its progress at a given frame can be worked out exactly
 * and compared. Other tests cover the ends of a tween's life: completion, killing, a destroyed
 * target, a throwing callback and an engine reset. The callbacks write to locals of the test, and
 * counters there show how often each one ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "tests/support/ExpectVector.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
// With this step a linear tween of one second advances by 1/60 a frame and ends in frame 60.
constexpr double kFrame = 1.0 / 60.0;

using test::ExpectNear;

// Pairs a curve with its name so that a failure inside a loop says which curve it was.
struct Named {
    Ease ease;
    const char* name;
};
// Kept by hand: a curve missing here is skipped by the checks of the curve ends and by those of
// the transform tweens.
const Named kAllEases[] = {
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::SmoothStep, "SmoothStep"},
};

TEST(EngineTweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const Named& e : kAllEases) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(Evaluate(e.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(e.ease, 1), 1, 1e-6);
        // Outside [0, 1] the curve holds its ends.
        EXPECT_NEAR(Evaluate(e.ease, -0.5f), 0, 1e-6);
        EXPECT_NEAR(Evaluate(e.ease, 1.5f), 1, 1e-6);
    }
}

// The values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, SmoothStep at
// 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625, and InExpo at 0.5 is 2 to the power of -5 =
// 0.03125. An In curve and its Out curve mirror each other: the two Bounce values at 0.5 add up to
// 1, and so do the two Back values.
TEST(EngineTweenTest, EasesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InOutQuart, 0.5f, 0.5f},    {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},     {Ease::SmoothStep, 0.25f, 0.15625f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
    // The Back curves overshoot by the amount asked for.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3), Evaluate(Ease::InBack, 0.3f));
}

// Making the tween does not call the setter, so the value is still -1 before the first step. Frame
// 1 then counts as a full frame and gives 10/60. The update callback runs 60 times, the completing
// frame included.
TEST(EngineTweenTest, ATweenStartsCountingTheFrameAfterItWasMadeAndCompletesOnce) {
    float value = -1;
    std::vector<int64_t> updateFrames;
    int completions = 0;
    auto tween = Tweens::Value(0, 10, 1.0, [&](float v) { value = v; })
                     ->SetEase(Ease::Linear)
                     ->OnUpdate([&] { updateFrames.push_back(Time::frameCount()); })
                     ->OnComplete([&] { ++completions; });
    EXPECT_EQ(value, -1);
    Engine::Step(kFrame);
    EXPECT_NEAR(value, 10.0 / 60, 1e-4);
    // Brings the count to 59 of 60 frames, one short of the end.
    Engine::StepFrames(58, kFrame);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween->IsActive());
    Engine::Step(kFrame);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Engine::StepFrames(5, kFrame);
    // The tween has already completed, so asking for completion again must not run the callback a
    // second time.
    tween->Kill(true);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(updateFrames.size(), 60u);
    EXPECT_EQ(updateFrames.front(), 1);
    EXPECT_EQ(updateFrames.back(), 60);
}

// The call comes in frame 3 and makes a tween of ten frames. It first moves in frame 4 and ends in
// frame 13, so it does not lose a frame by being made late in frame 3.
TEST(EngineTweenTest, ATweenMadeInTheDelayedCallPhaseWaitsForTheNextFrame) {
    std::vector<int64_t> frames;
    float value = 0;
    DelayedCalls::AfterFrames(nullptr, 3, [&] {
        Tweens::Value(0, 1, 10 * kFrame, [&](float v) {
            value = v;
            frames.push_back(Time::frameCount());
        })->SetEase(Ease::Linear);
    });
    Engine::StepFrames(20, kFrame);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.front(), 4);
    EXPECT_EQ(frames.back(), 13);
    EXPECT_EQ(value, 1);
}

// The first tween acts on the others while the engine is walking through the list of tweens. The
// walk must cope with the list growing, losing an entry or being emptied under it. A tween of two
// frames made in frame 1 runs in frames 2 and 3, while the later tween that was there already runs
// in frames 1 to 3.
TEST(EngineTweenTest, WhatATweensCallbackDoesToOtherTweensTakesEffectInTheSameWalk) {
    struct Case {
        const char* name;
        // Run once by the first tween's first update; `later` was made after it.
        std::function<void(Tween::Ptr& later, std::vector<int64_t>& madeFrames)> act;
        std::vector<int64_t> laterFrames, madeFrames;
    };
    const Case cases[] = {
        {"a tween made meanwhile waits for the next frame",
         [](Tween::Ptr&, std::vector<int64_t>& madeFrames) {
             Tweens::Value(0, 1, 2 * kFrame, [&madeFrames](float) { madeFrames.push_back(Time::frameCount()); });
         },
         {1, 2, 3}, {2, 3}},
        {"a later tween killed meanwhile does not move", [](Tween::Ptr& later, std::vector<int64_t>&) { later->Kill(); },
         {}, {}},
        {"a reset ends the walk", [](Tween::Ptr&, std::vector<int64_t>&) { Engine::Reset(); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        std::vector<int64_t> laterFrames, madeFrames;
        // Declared before the first tween because that tween's callback holds a reference to it.
        // It is filled in before any step, so the callback finds the later tween there.
        Tween::Ptr later;
        bool acted = false;
        Tweens::Value(0, 1, 3 * kFrame, [&](float) {
            // The action may happen only once; without this check the first case would make a new
            // tween in each frame.
            if (acted) return;
            acted = true;
            c.act(later, madeFrames);
        });
        later = Tweens::Value(0, 1, 3 * kFrame, [&](float) { laterFrames.push_back(Time::frameCount()); });
        Engine::StepFrames(4, kFrame);
        EXPECT_TRUE(acted);
        EXPECT_EQ(laterFrames, c.laterFrames);
        EXPECT_EQ(madeFrames, c.madeFrames);
    }
    Engine::Reset();
}

// Half way through, OutQuad has reached 1 - 0.5 * 0.5 = 0.75, where a linear tween would stand at
// 0.5.
TEST(EngineTweenTest, TheDefaultEaseIsOutQuad) {
    float value = 0;
    Tweens::Value(0, 1, 1.0, [&](float v) { value = v; });
    Engine::StepFrames(30, kFrame);
    EXPECT_NEAR(value, 0.75f, 1e-4);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// The delay of 0.5 seconds covers frames 1 to 29, in which neither the setter nor the start
// callback runs. The start value 4 is read in frame 30, not 0 from when the tween was made. The
// way to 10 is then 6 long, so the value is 7 at frame 60 and 10 at frame 90.
TEST(EngineTweenTest, TheStartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    float value = 0;
    int starts = 0, sets = 0;
    auto tween = Tweens::To([&] { return value; },
                            [&](float v) {
                                value = v;
                                ++sets;
                            },
                            10, 1.0)
                     ->SetEase(Ease::Linear)
                     ->SetDelay(0.5)
                     ->OnStart([&] { ++starts; });
    Engine::StepFrames(10, kFrame);
    value = 4;  // changed while the tween waits: it starts from here
    Engine::StepFrames(19, kFrame);
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(starts, 0);
    Engine::Step(kFrame);  // frame 30: the delay is over
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 4, 1e-3);
    Engine::StepFrames(30, kFrame);
    EXPECT_NEAR(value, 7, 1e-3);
    Engine::StepFrames(29, kFrame);
    EXPECT_TRUE(tween->IsActive());
    Engine::Step(kFrame);  // frame 90
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(starts, 1);
}

// Completing a tween that has not started still runs its start callback before it jumps to the
// end. A plain kill before the start leaves the value untouched at -1 and runs neither the start
// nor the completion callback.
TEST(EngineTweenTest, KillingStopsAndKillingWithCompletionJumpsToTheEnd) {
    struct Case {
        const char* what;
        int framesBefore;
        bool complete;
        float expected;
        int completions, starts;
    };
    const Case cases[] = {
        {"kill midway", 30, false, 5, 0, 1},
        {"complete midway", 30, true, 10, 1, 1},
        {"complete before the start", 0, true, 10, 1, 1},
        {"kill before the start", 0, false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        float value = -1;
        int completions = 0, kills = 0, starts = 0;
        auto tween = Tweens::Value(0, 10, 1.0, [&](float v) { value = v; })
                         ->SetEase(Ease::Linear)
                         ->OnStart([&] { ++starts; })
                         ->OnComplete([&] { ++completions; })
                         ->OnKill([&] { ++kills; });
        Engine::StepFrames(c.framesBefore, kFrame);
        tween->Kill(c.complete);
        // The second call must change nothing, so the kill callback is expected once.
        tween->Kill(c.complete);
        // Long enough for a tween that was still alive to run to its end and show up in the value
        // or the counters.
        Engine::StepFrames(60, kFrame);
        EXPECT_NEAR(value, c.expected, 1e-3);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(starts, c.starts);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

struct Holder : Component {
    GATEHOLD_TYPE(Holder)
public:
    float value = 0;
};

// Destroying the target counts as a kill and not as a completion: the kill callback runs once and
// the completion callback not at all. Destroying the parent ends the tween as well, because the
// object goes with it.
TEST(EngineTweenTest, ATweenDiesWithItsTarget) {
    struct Case {
        const char* what;
        bool targetComponent;  // else the object
        bool destroyParent;
    };
    for (const Case& c : {Case{"object", false, false}, Case{"parent of the object", false, true},
                          Case{"component", true, false}}) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        auto* parent = GameObject::Create("Parent");
        auto* object = GameObject::Create("Mover", parent);
        int completions = 0, kills = 0;
        Tween::Ptr tween;
        if (c.targetComponent) {
            auto* holder = object->AddComponent<Holder>();
            // The setter writes through a plain pointer to the component. SetTarget ties the tween
            // to that component, so it stops before the pointer dangles.
            tween = Tweens::Value(0, 1, 1.0, [holder](float v) { holder->value = v; })->SetTarget(holder);
        } else {
            // No target is set here; the tween is tied to the object through the transform it is
            // given.
            tween = Tweens::Move(object->transform, {5, 5, 5}, 1.0);
        }
        tween->OnComplete([&] { ++completions; })->OnKill([&] { ++kills; });
        Engine::StepFrames(5, kFrame);
        if (c.targetComponent)
            Engine::Destroy(object->GetComponent<Holder>());
        else
            Engine::Destroy(c.destroyParent ? parent : object);
        // Destruction is carried out during a step, so the tween is checked only after one has
        // run.
        Engine::Step(kFrame);
        EXPECT_FALSE(tween->IsActive());
        tween->Kill(true);  // no effect on a dead target
        Engine::StepFrames(60, kFrame);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

TEST(EngineTweenTest, RealtimeTweensRunWhileGameTimeStands) {
    Time::SetTimeScale(0);
    float game = 0, real = 0;
    Tweens::Value(0, 1, 1.0, [&](float v) { game = v; })->SetEase(Ease::Linear);
    // SetUpdate(true) lets this tween count real time, which goes on while the time scale is 0.
    auto realtime = Tweens::Value(0, 1, 1.0, [&](float v) { real = v; })->SetEase(Ease::Linear)->SetUpdate(true);
    Engine::StepFrames(30, kFrame);
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(real, 0.5f, 1e-4);
    Engine::StepFrames(30, kFrame);
    EXPECT_EQ(real, 1);
    EXPECT_TRUE(realtime->IsComplete());
    // The game time tween is the one left: it has not moved but is still waiting for time to pass.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

// The comparison is exact on purpose. Adding a rounded difference to the start value can miss a
// target such as 0.7f by a last digit, so the end must be set to the target itself, for
// overshooting curves too. Several durations are not whole frames: 0.37 seconds is 22.2 frames, so
// that tween ends in frame 23.
TEST(EngineTweenTest, TransformTweensEndExactlyOnTheirTargets) {
    struct Case {
        const char* what;
        std::function<Tween::Ptr(Transform&)> make;
        std::function<Vector3(Transform&)> read;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"move", [](Transform& t) { return Tweens::Move(t, {0.7f, -0.3f, 1.1f}, 0.37); },
         [](Transform& t) { return t.Position(); }, {0.7f, -0.3f, 1.1f}},
        {"local move", [](Transform& t) { return Tweens::LocalMove(t, {-3.3f, 0.9f, 0.1f}, 0.41); },
         [](Transform& t) { return t.LocalPosition(); }, {-3.3f, 0.9f, 0.1f}},
        {"move x", [](Transform& t) { return Tweens::MoveX(t, 0.7f, 0.2); }, [](Transform& t) { return t.Position(); },
         {0.7f, 0.2f, 0.3f}},
        {"move y", [](Transform& t) { return Tweens::MoveY(t, -0.9f, 0.2); }, [](Transform& t) { return t.Position(); },
         {0.1f, -0.9f, 0.3f}},
        {"scale", [](Transform& t) { return Tweens::Scale(t, {0.3f, 0.7f, 1.3f}, 0.3); },
         [](Transform& t) { return t.LocalScale(); }, {0.3f, 0.7f, 1.3f}},
        {"jump", [](Transform& t) { return Tweens::Jump(t, {2.3f, 0.7f, 0.1f}, 1.5f, 2, 0.5); },
         [](Transform& t) { return t.Position(); }, {2.3f, 0.7f, 0.1f}},
        {"path", [](Transform& t) { return Tweens::Path(t, {{1, 1, 0}, {2.3f, 0.7f, 0.1f}}, 0.5); },
         [](Transform& t) { return t.Position(); }, {2.3f, 0.7f, 0.1f}},
    };
    for (const Case& c : cases) {
        for (const Named& e : kAllEases) {
            SCOPED_TRACE(::testing::Message() << c.what << " " << e.name);
            Engine::Reset();
            auto* object = GameObject::Create("Mover");
            // Values away from zero and one, so that rounding shows. They are also what the
            // one-axis moves must leave alone: MoveX to 0.7 keeps 0.2 and 0.3.
            object->transform.SetLocalPosition({0.1f, 0.2f, 0.3f});
            object->transform.SetLocalScale({1.7f, 0.9f, 0.11f});
            c.make(object->transform)->SetEase(e.ease);
            // The longest duration here is 0.5 seconds or 30 frames, so each tween is over by now.
            Engine::StepFrames(40, kFrame);
            const Vector3 got = c.read(object->transform);
            EXPECT_EQ(got.x, c.expected.x);
            EXPECT_EQ(got.y, c.expected.y);
            EXPECT_EQ(got.z, c.expected.z);
        }
    }
}

// The way along x is even, while the height follows a parabola in each arc. With one jump of
// height 2, frame 15 is a quarter of the arc: 4 * 2 * 0.25 * 0.75 = 1.5. With two jumps an arc
// takes 30 frames, so the tops are at frames 15 and 45 and the ground is touched at 30. The height
// is not divided among the jumps.
TEST(EngineTweenTest, AJumpPassesTheArcHeightAtTheMiddleOfEachArc) {
    struct Case {
        int jumps;
        int frame;  // of a 60-frame linear jump
        Vector3 expected;
    };
    const Case cases[] = {
        {1, 30, {2, 2, 0}}, {1, 15, {1, 1.5f, 0}}, {1, 60, {4, 0, 0}}, {2, 15, {1, 2, 0}},
        {2, 30, {2, 0, 0}}, {2, 45, {3, 2, 0}},   {2, 60, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.jumps << " jumps, frame " << c.frame);
        Engine::Reset();
        auto* object = GameObject::Create("Jumper");
        Tweens::Jump(object->transform, {4, 0, 0}, 2, c.jumps, 1.0)->SetEase(Ease::Linear);
        Engine::StepFrames(c.frame, kFrame);
        ExpectNear(object->transform.Position(), c.expected, 1e-3f);
    }
}

TEST(EngineTweenTest, ACatmullRomPathPassesThroughItsPoints) {
    const std::vector<std::vector<Vector3>> paths = {
        {{0, 0, 0}, {4, 0, 0}},
        {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 0}},
        {{0, 0, 0}, {0.1f, 0, 0}, {5, 5, 1}, {5, 5.2f, 1}, {-2, 1, 0}},
    };
    for (const auto& points : paths) {
        SCOPED_TRACE(::testing::Message() << points.size() << " points");
        ExpectNear(CatmullRomPoint(points, 0), points.front(), 1e-5f);
        ExpectNear(CatmullRomPoint(points, 1), points.back(), 1e-4f);
        for (const Vector3& p : points) {
            float nearest = 1e9f;
            // The curve's parameter at an inner point is not known, so the path is sampled closely
            // and the nearest sample is taken. On the longest path, about 16 units, samples are
            // some 0.004 apart, well within the limit of 0.01.
            for (int i = 0; i <= 4000; ++i)
                nearest = std::min(nearest, Vector3::Distance(CatmullRomPoint(points, i / 4000.0f), p));
            EXPECT_LT(nearest, 0.01f);
        }
        // Even speed: the halfway point is half the path length from both ends, roughly.
        float before = 0, after = 0;
        Vector3 last = points.front();
        // Adds up the length of small steps, the first 500 into one sum and the rest into the
        // other. The two may differ by 5 percent of the whole length.
        for (int i = 1; i <= 1000; ++i) {
            Vector3 q = CatmullRomPoint(points, i / 1000.0f);
            (i <= 500 ? before : after) += Vector3::Distance(q, last);
            last = q;
        }
        EXPECT_NEAR(before, after, 0.05f * (before + after));
    }
    // Too few points for a curve: none gives the zero vector, and a single one is returned for
    // whatever position is asked.
    EXPECT_EQ(CatmullRomPoint({}, 0.5f), Vector3());
    EXPECT_EQ(CatmullRomPoint({{1, 2, 3}}, 0.5f), Vector3(1, 2, 3));
}

// The object's own position is used as the first point of the path, although it is not in the
// list. The first recorded position lies one frame along, about 0.1 away, which the tolerance of
// 0.15 allows for.
TEST(EngineTweenTest, APathTweenStartsFromTheObjectAndVisitsEveryPoint) {
    auto* object = GameObject::Create("Walker");
    object->transform.SetPosition({-1, 0, 0});
    const std::vector<Vector3> points = {{0, 2, 0}, {2, 2, 0}, {3, 0, 0}};
    std::vector<Vector3> visited;
    Tweens::Path(object->transform, points, 1.0)->SetEase(Ease::Linear)->OnUpdate([&] {
        visited.push_back(object->transform.Position());
    });
    Engine::StepFrames(60, kFrame);
    for (const Vector3& p : points) {
        float nearest = 1e9f;
        for (const Vector3& v : visited) nearest = std::min(nearest, Vector3::Distance(v, p));
        EXPECT_LT(nearest, 0.1f);  // frames are about 0.1 apart on this path
    }
    ExpectNear(visited.front(), {-1, 0, 0}, 0.15f);
}

// Without full turns the dial goes the nearer way: 350 to 10 is 20 degrees forward through 0, and
// 0 to 270 is 90 degrees back, so it stands at 315 half way. With full turns the plain difference
// is used, so 0 to 540 is at 270 half way and 90 to -90 at 0.
TEST(EngineTweenTest, RotateZTakesTheShortWayRound) {
    struct Case {
        float from, to;
        bool fullTurns;
        float halfway;
    };
    const Case cases[] = {
        {350, 10, false, 0}, {10, 350, false, 0},   {0, 90, false, 45}, {0, 270, false, 315},
        {0, 720, true, 0},   {0, 540, true, 270},  {90, -90, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << (c.fullTurns ? " (turns)" : ""));
        Engine::Reset();
        auto* object = GameObject::Create("Dial");
        object->transform.SetEulerAngles({0, 0, c.from});
        int halfTurnsSeen = 0;
        float previous = c.from;
        Tweens::RotateZ(object->transform, c.to, 1.0, c.fullTurns)->SetEase(Ease::Linear)->OnUpdate([&] {
            float z = object->transform.EulerAngles().z;
            // The turn to 720 moves 12 degrees a frame, so a jump of more than 180 can only be the
            // angle wrapping round. It happens twice there, on reaching 360 and on reaching 720.
            if (std::fabs(z - previous) > 180) ++halfTurnsSeen;  // wrapped past 0
            previous = z;
        });
        Engine::StepFrames(30, kFrame);
        float z = object->transform.EulerAngles().z;
        // Takes the difference on the circle, between -180 and 180. An angle of 359.99 against 0
        // gives 899.99, then 179.99 after the remainder, and so -0.01 instead of nearly 360.
        EXPECT_NEAR(std::fmod(z + 360 - c.halfway + 180, 360.0f) - 180, 0, 0.05f);
        Engine::StepFrames(30, kFrame);
        z = object->transform.EulerAngles().z;
        // Brings the target into the range from 0 up to 360. The inner remainder may be negative,
        // hence the added turn: -90 becomes 270 and 720 becomes 0.
        float expectedEnd = std::fmod(std::fmod(c.to, 360.0f) + 360, 360.0f);
        EXPECT_NEAR(std::fmod(z - expectedEnd + 540, 360.0f) - 180, 0, 0.05f);
        if (c.fullTurns && c.to == 720) {
            EXPECT_EQ(halfTurnsSeen, 2);
        }
    }
}

// The number passed as the duration is read as a speed in degrees per second. The distance depends
// on the angle at the start, so the duration is checked only after the first step. It counts
// without a sign, and without full turns it is the short way.
TEST(EngineTweenTest, ASpeedBasedRotationTakesItsDistanceOverTheSpeed) {
    struct Case {
        float from, to;
        bool fullTurns;
        double speed;
        double duration;  // once started
    };
    const Case cases[] = {
        {0, -720, true, 360, 2},     // two whole turns at a turn a second
        {90, 0, true, 45, 2},        // backwards counts as far
        {350, 10, false, 10, 2},     // the short way is 20 degrees
        {0, 90, true, 0, 0},         // no speed: the duration given stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " at " << c.speed);
        Engine::Reset();
        auto* object = GameObject::Create("Dial");
        object->transform.SetEulerAngles({0, 0, c.from});
        auto tween = Tweens::RotateZ(object->transform, c.to, c.speed, c.fullTurns)->SetSpeedBased();
        Engine::Step(kFrame);
        EXPECT_NEAR(tween->Duration(), c.duration, 1e-4);
    }
    // A tween that knows no distance keeps its duration.
    Engine::Reset();
    auto value = Tweens::Value(0, 100, 3, [](float) {})->SetSpeedBased();
    Engine::StepFrames(2, kFrame);
    EXPECT_EQ(value->Duration(), 3);
}

// The update callback throws in each of the six frames of this tween, yet the value still reaches
// 1. The kill callback runs once after a normal completion too, even though the completion
// callback threw before it.
TEST(EngineTweenTest, AFailingCallbackIsLoggedAndTheTweenStillCompletes) {
    LogCapture log;
    float value = 0;
    int kills = 0;
    auto tween = Tweens::Value(0, 1, 0.1, [&](float v) { value = v; })
                     ->OnUpdate([] { throw std::runtime_error("update broke"); })
                     ->OnComplete([] { throw std::runtime_error("completion broke"); })
                     ->OnKill([&] { ++kills; });
    Engine::StepFrames(10, kFrame);
    EXPECT_TRUE(log.Has(LogLevel::Error, "update broke"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "completion broke"));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(kills, 1);
}

// The caller's pointer keeps the tween object alive, but the reset has ended it. Asking for
// completion must then neither set the end value nor run the callback, as there is nothing left to
// move.
TEST(EngineTweenTest, ATweenKeptAcrossAResetMovesNothing) {
    auto* object = GameObject::Create("Mover");
    int completions = 0;
    auto tween = Tweens::Move(object->transform, {1, 2, 3}, 1.0)->OnComplete([&] { ++completions; });
    Engine::StepFrames(3, kFrame);
    Engine::Reset();
    EXPECT_FALSE(tween->IsActive());
    tween->Kill(true);  // its transform is gone with the reset
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace gatehold::platform
