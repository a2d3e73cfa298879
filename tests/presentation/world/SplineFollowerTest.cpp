#include "presentation/world/SplineFollower.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {
namespace {

using platform::GameObject;
using platform::Vector3;

SplinePath* Path(std::vector<Vector3> points, float scale = 1) {
    GameObject* object = GameObject::Create("Path");
    object->transform.SetLocalScale({scale, scale, scale});
    return object->AddComponent<SplinePath>([&](SplinePath& p) { p.points = std::move(points); });
}

TEST(SplinePath, IsMeasuredInWorldUnitsAlongTheCurve) {
    EXPECT_NEAR(Path({{0, 0, 0}, {0, 0, 10}})->Length(), 10, 1e-4);
    EXPECT_NEAR(Path({{0, 0, 0}, {0, 0, 10}}, 2)->Length(), 20, 1e-4);
    EXPECT_EQ(Path({{1, 2, 3}})->Length(), 0);
    // A bend is longer than the straight line between its ends, and passes through its points.
    SplinePath* bend = Path({{0, 0, 0}, {5, 0, 5}, {10, 0, 0}});
    EXPECT_GT(bend->Length(), 2 * 7.0710678f - 1e-3f);
    const Vector3 end = bend->WorldPoint(1);
    EXPECT_NEAR(end.x, 10, 1e-4);
    EXPECT_NEAR(bend->WorldPoint(0).x, 0, 1e-4);
}

TEST(SplinePath, EqualFractionsAreEqualDistances) {
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 2}, {0, 0, 10}});
    for (float f : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(path->WorldPoint(f).z, 10 * f, 0.05f) << f;
}

TEST(SplineFollower, WalksAtItsSpeedStopsAtTheEndAndSaysSoOnce) {
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 10}});
    GameObject* walker = GameObject::Create("Walker");
    auto* follower = walker->AddComponent<SplineFollower>([](SplineFollower& f) { f.speed = 2; });
    int ends = 0;
    follower->onEndReached.Add([&] { ++ends; });
    follower->SetSpline(path);
    follower->Play();
    platform::Engine::StepFrames(150);  // 2.5 s
    EXPECT_NEAR(follower->Position(), 0.5f, 0.01f);
    EXPECT_NEAR(walker->transform.Position().z, 5, 0.1f);
    follower->Pause();
    platform::Engine::StepFrames(60);
    EXPECT_NEAR(follower->Position(), 0.5f, 0.01f);
    follower->Play();
    platform::Engine::StepFrames(200);
    EXPECT_EQ(follower->Position(), 1);
    EXPECT_FALSE(follower->IsPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(walker->transform.Position().z, 10, 1e-3);
}

}  // namespace
}  // namespace gatehold
