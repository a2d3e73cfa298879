/*
 * Checks how an ordered list of points is walked and how an object is moved along it. A path hands
 * out its next point according to its flags and its index; the config component gathers such a
 * path from the points below it, and the handler steers an object from point to point, calling
 * back at each one and at the end. The handler can bring in a turning or a rolling controller and
 * passes them its heading. Most movement happens in engine steps of 1/60 second, so expected times
 * are counted in frames. The last test covers the stored values of these components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "platform/JsonVisit.h"
#include "platform/Random.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/world/MovablePath.h"
#include "presentation/world/MovablePathConfig.h"
#include "presentation/world/MovablePathHandler.h"
#include "presentation/world/Point.h"
#include "presentation/world/PositionChangeListener.h"
#include "presentation/world/RollingController.h"
#include "presentation/world/RotateController.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vector3;

constexpr double kFrame = 1.0 / 60;

// The position is set in world space after parenting, so a point stands where the test says
// whatever its parent's place. The component belongs to its object, and paths hold plain pointers
// to it.
Point* MakePoint(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform.SetPosition(position);
    return object->AddComponent<Point>();
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A, B and C form a 3-4-5 triangle in the ground plane.
class MovablePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = MakePoint("A", {0, 0, 0});
        b = MakePoint("B", {3, 0, 0});
        c = MakePoint("C", {3, 0, 4});
    }
    // The names of the next `n` points.
    static std::string Walk(MovablePath& path, int n) {
        // The path is taken by reference, so a walk leaves its index and direction changed for the
        // checks that follow. A null point is written as a dash.
        std::string out;
        for (int i = 0; i < n; ++i) {
            Point* p = path.NextPoint();
            out += p ? p->gameObject().Name() : "-";
        }
        return out;
    }
    MovablePath Path(bool loop, bool inverse) const {
        MovablePath path(std::vector<Point*>{a, b, c});
        path.Loop = loop;
        path.Inverse = inverse;
        return path;
    }
    Point* a = nullptr;
    Point* b = nullptr;
    Point* c = nullptr;
};

TEST_F(MovablePathTest, TheWalkAtAnEndStaysStartsOverOrTurnsBack) {
    struct Case {
        bool loop, inverse;
        const char* walk;
    };
    // With both flags the walk turns at an end without naming that point twice. Inverse without
    // Loop has no effect: the walk stays at C just as it does with neither flag.
    const Case cases[] = {
        {true, false, "ABCABCA"},
        {true, true, "ABCBABCB"},
        {false, false, "ABCCC"},
        {false, true, "ABCCC"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.walk);
        MovablePath path = Path(k.loop, k.inverse);
        EXPECT_EQ(Walk(path, static_cast<int>(std::string(k.walk).size())), k.walk);
    }
}

TEST_F(MovablePathTest, EmptyAndOnePointPathsNeverStepOffTheirList) {
    MovablePath empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.NextPoint(), nullptr);
    EXPECT_EQ(empty.GetStartPoint(), nullptr);
    empty.Loop = empty.Inverse = true;
    EXPECT_EQ(empty.NextPoint(), nullptr);

    MovablePath one(std::vector<Point*>{a});
    one.Loop = one.Inverse = true;
    EXPECT_EQ(Walk(one, 4), "AAAA");

    // Set back to the start while walking backwards: the walk begins again at the last point.
    MovablePath back = Path(true, true);
    // The four steps are A, B, C, B, so the path is already on its way back when it is reset.
    // Reset rewinds the index and keeps the direction.
    Walk(back, 4);
    ASSERT_TRUE(back.Inversing);
    back.Reset();
    EXPECT_EQ(Walk(back, 3), "CBA");
}

TEST_F(MovablePathTest, CopiesReversalsAndStartPoints) {
    MovablePath path = Path(true, true);
    path.SwapRandom = true;
    Walk(path, 4);  // A B C B: walking backwards
    MovablePath clone = path.Clone();
    EXPECT_TRUE(clone.Loop);
    EXPECT_TRUE(clone.Inverse);
    EXPECT_FALSE(clone.SwapRandom);
    EXPECT_FALSE(clone.Inversing);
    // The clone keeps the place of the original, B at index 1, along with Loop and Inverse. The
    // direction and SwapRandom go back to off.
    EXPECT_EQ(clone.index, 1);
    EXPECT_EQ(Walk(clone, 2), "CB") << "forwards from B, then back";

    MovablePath reversed = path.Reverse();
    EXPECT_FALSE(reversed.Loop || reversed.Inverse || reversed.Inversing);
    // An index of -1 means before the first point, so the first call of NextPoint gives the head
    // of the list.
    EXPECT_EQ(reversed.index, -1);
    EXPECT_EQ(Walk(reversed, 4), "CBAA");

    MovablePath start = Path(false, false);
    start.SetStartPoint(b);
    // The start point counts as already reached, so the next point is the one after it. A point
    // that is not in the list puts the index back to -1.
    EXPECT_EQ(start.index, 1);
    EXPECT_EQ(Walk(start, 1), "C");
    Point* elsewhere = MakePoint("D", {9, 9, 9});
    start.SetStartPoint(elsewhere);
    EXPECT_EQ(start.index, -1);
    start.Append(elsewhere);
    EXPECT_EQ(start.Count(), 4);
    start.Append(MovablePath::Points{a});
    // The points are now A B C D A. Five steps use them up, and the sixth repeats the last because
    // the path does not loop.
    EXPECT_EQ(Walk(start, 6), "ABCDAA");
    EXPECT_EQ(start.GetStartPoint(), a);
    start.Inversing = true;
    EXPECT_EQ(start.GetStartPoint(), a) << "the last of A B C D A";
    // Replacing the points also rewinds the index, which the walk above had left at the end.
    start.SetPoints({c});
    EXPECT_EQ(start.index, -1);
    EXPECT_EQ(start.Count(), 1);
}

TEST_F(MovablePathTest, RandomSwapsTurnOnlyPathsThatBounceAndPutThemAtTheirNewStart) {
    // The fixed seed makes the run of random choices the same each time.
    platform::Random::Default().Seed(7);
    MovablePath round = Path(true, false);
    round.SwapRandom = true;
    MovablePath bouncing = Path(true, true);
    // SwapRandom is on for this path too; it is the missing Inverse that keeps it from turning.
    for (int i = 0; i < 20; ++i) round.SwapIfEnable();
    EXPECT_FALSE(round.Inversing);
    EXPECT_EQ(round.index, -1);
    bouncing.SwapRandom = true;
    int swaps = 0;
    for (int i = 0; i < 40; ++i) {
        const bool before = bouncing.Inversing;
        bouncing.SwapIfEnable();
        if (bouncing.Inversing == before) continue;
        ++swaps;
        // A swap puts the index at the end the new direction starts from: 0 when it turns
        // forwards, 2, the last of three, when it turns backwards.
        EXPECT_EQ(bouncing.index, before ? 0 : 2);
    }
    // An even chance gives about 20 swaps in 40 calls. The wide limits only rule out a path that
    // hardly turns or turns nearly every time.
    EXPECT_GT(swaps, 5);
    EXPECT_LT(swaps, 35);
}

TEST(PointTest, NoiseMovesOnlyTheChosenAxesWithinTheRadius) {
    Point* p = MakePoint("P", {1, 2, 3});
    p->useNoise = true;
    p->noiseRadius = 0.5f;
    p->noiseY = true;
    bool varied = false;
    for (int i = 0; i < 50; ++i) {
        // Noise is drawn anew for each call and added to the result alone. With a radius of 0.5
        // and only y chosen, y lies between 1.5 and 2.5 while x and z stay exact.
        const Vector3 at = p->GetPosition();
        EXPECT_EQ(at.x, 1);
        EXPECT_EQ(at.z, 3);
        EXPECT_GE(at.y, 1.5f);
        EXPECT_LE(at.y, 2.5f);
        varied |= at.y != 2;
    }
    EXPECT_TRUE(varied);
    Point* q = MakePoint("Q", {1, 2, 7});
    // Distance uses the plain positions even while p has its noise on: from z 3 to z 7 is exactly
    // 4.
    EXPECT_EQ(p->Distance(*q), 4) << "without noise";
    p->useNoise = false;
    EXPECT_EQ(p->GetPosition(), Vector3(1, 2, 3));
}

TEST(MovablePathConfigTest, ThePathComesFromTheActivePointsInTreeOrderAndIsKeptUntilReEnabled) {
    GameObject* root = GameObject::Create("Path");
    auto* config = root->AddComponent<MovablePathConfig>([](MovablePathConfig& c) {
        c.round = false;
        c.swapRandom = true;
    });
    MakePoint("A", {0, 0, 0}, root);
    GameObject* group = GameObject::Create("Group", root);
    MakePoint("B", {3, 0, 0}, group);
    MakePoint("C", {3, 0, 4}, root);
    // This point is inactive and far off, so counting it would show in both the number of points
    // and the length.
    MakePoint("Off", {50, 0, 0}, root)->gameObject().SetActive(false);

    MovablePath& path = config->ToMovablePath();
    ASSERT_EQ(path.Count(), 3);
    EXPECT_EQ(path.points[0]->gameObject().Name(), "A");
    EXPECT_EQ(path.points[1]->gameObject().Name(), "B");
    EXPECT_EQ(path.points[2]->gameObject().Name(), "C");
    EXPECT_TRUE(path.Loop);
    EXPECT_TRUE(path.Inverse);
    EXPECT_TRUE(path.SwapRandom);
    // The path is built once and handed out by reference, so a second call gives the same object.
    EXPECT_EQ(&config->ToMovablePath(), &path);
    EXPECT_FLOAT_EQ(config->GetLength(), 3 + 4);
    config->round = true;
    // A round path also counts the way from C back to A, which is 5. The length follows the flag
    // at once, without the component being enabled again.
    EXPECT_FLOAT_EQ(config->GetLength(), 3 + 4 + 5);

    MakePoint("D", {0, 0, 4}, root);
    EXPECT_EQ(config->ToMovablePath().Count(), 3) << "kept";
    // Switching the component off and on is what drops the kept path. Only then do the new point D
    // and the changed `round` reach it.
    config->SetEnabled(false);
    config->SetEnabled(true);
    EXPECT_EQ(config->ToMovablePath().Count(), 4) << "made again";
    EXPECT_FALSE(config->ToMovablePath().Inverse);

    // By place among siblings: A (0), B (0, in Group), C (2), D (4).
    const auto& points = config->GetPoints();
    // Group has place 1 and the inactive Off place 3, hence 2 and 4 for C and D. A and B share
    // place 0 and come out in tree order.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0]->gameObject().Name(), "A");
    EXPECT_EQ(points[1]->gameObject().Name(), "B");
    EXPECT_EQ(points[2]->gameObject().Name(), "C");
    EXPECT_EQ(points[3]->gameObject().Name(), "D");

    GameObject* lone = GameObject::Create("Lone");
    auto* single = lone->AddComponent<MovablePathConfig>();
    MakePoint("Only", {1, 1, 1}, lone);
    EXPECT_EQ(single->GetLength(), 0);
}

// Both legs of the path are 3 units long. The mover starts with the handler's default values and
// gets one step before any move, and the two counters are fed by the callbacks handed over in
// Move.
class MovablePathHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        points = {MakePoint("A", {0, 0, 0}), MakePoint("B", {3, 0, 0}), MakePoint("C", {3, 0, 3})};
        mover = GameObject::Create("Mover");
        handler = mover->AddComponent<MovablePathHandler>();
        Engine::Step(kFrame);
    }
    void Move(bool loop = false) {
        // The same path is passed either way, so the handler's own flag decides whether the move
        // starts over. The first callback reports the end of the path, the second each point
        // reached.
        handler->loop = loop;
        handler->MoveWithPath(MovablePath(points), [this] { ++ends; }, [this] { ++nodes; });
    }
    // Frames until `nodes` reaches `n` (at most `limit`).
    int FramesToNode(int n, int limit = 600) {
        // `n` is compared with the running total, not with points reached since the call. The
        // limit keeps a mover that never arrives from hanging the test.
        int frames = 0;
        while (nodes < n && frames < limit) {
            Engine::Step(kFrame);
            ++frames;
        }
        return frames;
    }
    std::vector<Point*> points;
    GameObject* mover = nullptr;
    MovablePathHandler* handler = nullptr;
    int ends = 0;
    int nodes = 0;
};

TEST_F(MovablePathHandlerTest, AtSpeedSixThreeUnitsTakeHalfASecondAndEachPointIsReportedOnce) {
    mover->transform.SetPosition({-10, 0, 0});
    Move();
    // No frame has passed yet: starting a move puts the mover on the first point at once and aims
    // it at the second.
    ExpectNear(mover->transform.Position(), {0, 0, 0});
    EXPECT_EQ(handler->target.Get(), points[1]);
    EXPECT_TRUE(handler->Moving);
    EXPECT_NEAR(FramesToNode(1), 30, 1);
    // At speed 6 a frame covers 0.1 units, so a point can be reported up to about that far from
    // its exact place. The tolerance of 0.11 allows for it.
    ExpectNear(mover->transform.Position(), {3, 0, 0}, 0.11f);
    EXPECT_EQ(handler->target.Get(), points[2]);
    EXPECT_NEAR(FramesToNode(2), 30, 1);
    EXPECT_EQ(nodes, 2);
    // At the end of a path that does not loop: reported, snapped to the last point, stopped.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(mover->transform.Position(), Vector3(3, 0, 3));
    EXPECT_FALSE(handler->Moving);
    EXPECT_EQ(handler->target.Get(), nullptr);
    Engine::StepFrames(30);
    EXPECT_EQ(nodes, 2);
    EXPECT_EQ(mover->transform.Position(), Vector3(3, 0, 3));
}

TEST_F(MovablePathHandlerTest, ALoopingMoveStartsOverAtTheEnd) {
    Move(true);
    FramesToNode(3);  // B, C, then back to A
    // Passing the last point counts as an end even when the move goes on.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(handler->Moving);
    EXPECT_EQ(handler->target.Get(), points[1]);
    ExpectNear(mover->transform.Position(), {0, 0, 0}, 0.11f);
}

TEST_F(MovablePathHandlerTest, AMoveWithoutPointsDoesNotMove) {
    test::LogRecorder log;
    mover->transform.SetPosition({1, 2, 3});
    handler->MoveWithPath(MovablePath(), [this] { ++ends; }, [this] { ++nodes; });
    Engine::StepFrames(10);
    EXPECT_FALSE(handler->Moving);
    EXPECT_EQ(handler->target.Get(), nullptr);
    EXPECT_EQ(mover->transform.Position(), Vector3(1, 2, 3));
    // Neither callback runs for an empty path, so a caller waiting for the end is not told of one.
    EXPECT_EQ(ends + nodes, 0);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "path without points"));
}

TEST_F(MovablePathHandlerTest, ABodyIsGivenTheVelocityAndStopsWithTheMove) {
    // The body is added after the handler's first step, so the handler has to look for it when a
    // move starts or later.
    auto* body = mover->AddComponent<platform::Rigidbody>();
    Move();
    Engine::Step(kFrame);
    ExpectNear(body->velocity, {6, 0, 0});
    FramesToNode(2);
    EXPECT_EQ(ends, 1);
    // The velocity has to be cleared at the end, or the body would carry the mover on past the
    // last point.
    EXPECT_EQ(body->velocity, Vector3());
    const Vector3 rest = mover->transform.Position();
    Engine::StepFrames(30);
    EXPECT_EQ(mover->transform.Position(), rest);
}

TEST_F(MovablePathHandlerTest, ACallbackThatStartsAnotherMoveOrStopsKeepsItsWay) {
    // A new move started when the path ends is not undone by the end of the old one.
    std::vector<Point*> next{MakePoint("X", {10, 0, 0}), MakePoint("Y", {10, 0, 6})};
    handler->MoveWithPath(MovablePath(points), [&] { handler->MoveWithPath(MovablePath(next)); });
    FramesToNode(0);
    // The old path takes 60 frames. At 70 the new one is about 10 frames into its 6-unit leg, so
    // it must still be moving towards Y.
    Engine::StepFrames(70);
    EXPECT_TRUE(handler->Moving);
    EXPECT_EQ(handler->target.Get(), next[1]);

    // Stopping at a point holds the mover there.
    handler->MoveWithPath(MovablePath(points), {}, [&] { handler->Stop(); });
    // The first leg takes 30 frames, so these 40 run past the point where the callback stops the
    // move. The handler must not pick its next target after that.
    Engine::StepFrames(40);
    EXPECT_FALSE(handler->Moving);
    EXPECT_EQ(handler->target.Get(), nullptr);
    const Vector3 rest = mover->transform.Position();
    Engine::StepFrames(10);
    EXPECT_EQ(mover->transform.Position(), rest);
}

TEST_F(MovablePathHandlerTest, TurningAndRollingFollowTheHeading) {
    handler->rotable = true;
    Move();
    // Starting the move adds the controller that the flag asks for; no step is needed, and the
    // rolling one stays absent.
    auto* rotate = mover->GetComponent<RotateController>();
    ASSERT_NE(rotate, nullptr);
    EXPECT_NEAR(rotate->desiredRot, 90, 1e-3) << "from A towards B (+x)";
    EXPECT_EQ(mover->GetComponent<RollingController>(), nullptr);
    FramesToNode(1);
    EXPECT_NEAR(rotate->desiredRot, 0, 1e-2) << "from B towards C (+z)";
    // The second leg ends halfway through these frames. The turn settles on the last heading and
    // is not reset when the move stops.
    Engine::StepFrames(60);
    EXPECT_NEAR(mover->transform.EulerAngles().y, 0, 1);

    GameObject* wheel = GameObject::Create("Wheel");
    auto* rolling = wheel->AddComponent<MovablePathHandler>([](MovablePathHandler& h) {
        h.rollable = true;
        h.speed = 2;
    });
    rolling->MoveWithPath(MovablePath(points));
    auto* roller = wheel->GetComponent<RollingController>();
    ASSERT_NE(roller, nullptr);
    EXPECT_TRUE(roller->Enabled());
    // The roller measures its angle differently: the +x heading that is 90 for the turning
    // controller is 180 here.
    EXPECT_NEAR(roller->desiredRot, 180, 1e-3);
    EXPECT_EQ(roller->RollSpeed, 2 * RollingController::baseRollSpeed);
    rolling->Stop();
    EXPECT_FALSE(roller->Enabled());
}

TEST_F(MovablePathHandlerTest, MoveToTweensAtTheHandlersSpeed) {
    bool done = false;
    handler->MoveTo({0, 0, 6}, [&] { done = true; });
    // Six units at speed 6 take a second, or 60 frames. Halfway it must not be done, and 62 frames
    // leave two to spare.
    Engine::StepFrames(30);
    EXPECT_FALSE(done);
    Engine::StepFrames(32);
    EXPECT_TRUE(done);
    ExpectNear(mover->transform.Position(), {0, 0, 6});
}

TEST_F(MovablePathHandlerTest, ManualUpdateSwitchesTheFrameStepOff) {
    Move();
    handler->SetManualUpdate(true);
    const Vector3 at = mover->transform.Position();
    Engine::StepFrames(10);
    EXPECT_EQ(mover->transform.Position(), at);
    // The move was only held, not ended, so frames carry it on without another MoveWithPath.
    handler->SetManualUpdate(false);
    Engine::StepFrames(10);
    EXPECT_NE(mover->transform.Position(), at);
}

TEST(RotateControllerTest, RotateToHeadsForThePointAboutTheVertical) {
    GameObject* object = GameObject::Create("Turner");
    object->transform.SetPosition({1, 0, 1});
    auto* rotate = object->AddComponent<RotateController>();
    struct Case {
        Vector3 point;
        float angle;
    };
    // Angles are measured from +z towards +x, seen from the object at {1, 0, 1}: {5, 0, 1} lies
    // along +x and gives 90, {-3, 0, 1} gives -90.
    const Case cases[] = {{{1, 0, 5}, 0}, {{5, 0, 1}, 90}, {{-3, 0, 1}, -90}, {{1, 0, -3}, 180}};
    for (const Case& c : cases) {
        rotate->RotateTo(c.point);
        // Straight behind is 180 degrees either way round.
        const float got = c.angle == 180 ? std::fabs(rotate->desiredRot) : rotate->desiredRot;
        EXPECT_NEAR(got, c.angle, 1e-3);
    }
    rotate->RotateTo({5, 0, 1});
    // RotateTo sets only the wanted angle. The object turns towards it over the frames, and two
    // seconds bring it within half a degree.
    Engine::StepFrames(120);
    EXPECT_NEAR(object->transform.EulerAngles().y, 90, 0.5);
}

TEST(RollingControllerTest, TheWheelSpinsAboutItsOwnAxisAndBackwardsWhenInversing) {
    GameObject* object = GameObject::Create("Wheel");
    auto* roll = object->AddComponent<RollingController>();
    roll->SetSpeed(0.01f);  // 7.2 degrees a second
    Engine::StepFrames(30);
    const float forwards = object->transform.EulerAngles().z;
    EXPECT_GT(forwards, 0);
    EXPECT_LT(forwards, 7.2f);
    roll->Inversing = true;
    Engine::StepFrames(60);
    float z = object->transform.EulerAngles().z;
    // Euler angles can read a small backward turn as nearly 360, such as 357 for -3. Bringing it
    // below zero makes the comparison with the forward angle valid.
    if (z > 180) z -= 360;
    EXPECT_LT(z, forwards);
}

TEST(PositionChangeListenerTest, ReportsTheFirstFrameAndThenOnlyRealMoves) {
    GameObject* object = GameObject::Create("Watched");
    int changes = 0;
    // The callback is set while the component is being added, so it is in place for the report of
    // the first frame.
    object->AddComponent<PositionChangeListener>([&](PositionChangeListener& l) { l.OnChanged = [&] { ++changes; }; });
    Engine::Step(kFrame);
    EXPECT_EQ(changes, 1);
    Engine::StepFrames(3);
    EXPECT_EQ(changes, 1);
    object->transform.SetPosition({0, 0, 1e-6f});
    Engine::Step(kFrame);
    EXPECT_EQ(changes, 1) << "within the vector tolerance";
    object->transform.SetPosition({0, 1, 0});
    Engine::Step(kFrame);
    EXPECT_EQ(changes, 2);
}

TEST(PathMoverValuesTest, StoredValuesOutOfRangeAreRefused) {
    RegisterGameTypes();
    struct Case {
        const char* type;
        nlohmann::json values;
        const char* error;
    };
    const Case cases[] = {
        {"MovablePathHandler", {{"speed", -1}}, "speed"},
        {"Point", {{"noiseRadius", -0.5}}, "noiseRadius"},
        {"RollingController", {{"dampingRot", -1}}, "dampingRot"},
        {"PointCreator", {{"lockAxises", {true}}}, "lockAxises"},
        {"CameraController", {{"updateType", "Sometimes"}}, "updateType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GameObject* object = GameObject::Create("Holder");
        try {
            // Adding a component directly throws on a bad value, and the line after it is reached
            // only if the value was accepted. The message has to name the member, so that the
            // faulty entry can be found in the data.
            platform::ComponentRegistry::Add(*object, c.type, c.values, "Scene");
            ADD_FAILURE() << "accepted";
        } catch (const platform::JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    GameObject* object = GameObject::Create("Holder");
    auto* handler = dynamic_cast<MovablePathHandler*>(platform::ComponentRegistry::Add(
        *object, "MovablePathHandler", {{"speed", 2.5}, {"loop", true}, {"OffsetY", 1}}, "Scene"));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->speed, 2.5f);
    EXPECT_TRUE(handler->loop);
    // This value is not in the data, so it shows that members left out keep their defaults.
    EXPECT_TRUE(handler->startAtFirstPoint);
}

}  // namespace
}  // namespace gatehold
