/*
 * Flies objects through TweenExt::Jump3D and checks the path they take. For each case an object is
 * placed at its start, the engine is stepped until the tween ends, and the recorded positions are
 * searched for the highest point, which must be the midpoint of start and target moved by the
 * power or the offset.
 */
#include "framework/util/TweenExt.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/ExpectVector.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vector3;
using test::ExpectNear;

// A one-second jump gives about 600 samples, close enough together for one to fall near the apex.
constexpr double kDt = 1.0 / 600;

// Every position the object takes while its tween runs, one per frame.
std::vector<Vector3> Fly(GameObject& object, const platform::Tween::Ptr& tween) {
    std::vector<Vector3> seen;
    // The limit on frames ends the loop if the tween never finishes; the check for completion then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 10000 && tween->IsActive(); ++frame) {
        Engine::Step(kDt);
        seen.push_back(object.transform.Position());
    }
    return seen;
}

// The position of the flight's highest point.
Vector3 Apex(const std::vector<Vector3>& path) {
    Vector3 top = path.front();
    for (const Vector3& p : path)
        if (p.y > top.y) top = p;
    return top;
}

TEST(TweenExt, Jump3DArcsOverTheRaisedMidpointToTheTarget) {
    struct Case {
        const char* form;
        Vector3 start, target, apex;
        bool byPower;
        float power;
        Vector3 offset;
    };
    // In the second row the midpoint of (1, 1, 1) and (1, 1, 5) is (1, 1, 3), and a power of 3
    // raises it to (1, 4, 3). In the third, (2, 0, 0) plus the offset gives (2, 2, -1).
    const Case cases[] = {
        {"power", {0, 0, 0}, {4, 0, 0}, {2, 2, 0}, true, 2, {}},
        {"power, from elsewhere", {1, 1, 1}, {1, 1, 5}, {1, 4, 3}, true, 3, {}},
        {"offset, bending sideways too", {0, 0, 0}, {4, 0, 0}, {2, 2, -1}, false, 0, {0, 2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto* thrown = GameObject::Create("thrown");
        thrown->transform.SetPosition(c.start);
        // The two forms order their arguments differently: power comes before the duration, but
        // the offset after it.
        auto tween = c.byPower ? TweenExt::Jump3D(thrown->transform, c.target, c.power, 1.0)
                               : TweenExt::Jump3D(thrown->transform, c.target, 1.0, c.offset);
        ASSERT_NE(tween, nullptr);
        EXPECT_DOUBLE_EQ(tween->Duration(), 1.0);

        auto path = Fly(*thrown, tween);
        ASSERT_GT(path.size(), 100u);
        EXPECT_TRUE(tween->IsComplete());
        // The apex is allowed more error than the end, because a sample need not fall exactly on
        // the highest point.
        ExpectNear(Apex(path), c.apex, 0.02f);
        ExpectNear(path.back(), c.target, 1e-4f);
        Engine::Destroy(thrown);
        Engine::Step(kDt);
    }
}

}  // namespace
}  // namespace gatehold
