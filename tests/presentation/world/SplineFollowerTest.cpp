/*
 * Checks the length and spacing of spline curves, and where followers walking along them end up as
 * the engine is stepped frame by frame. The hierarchy tests build boards, paths and parents, run a
 * list of changes in order, and step a few frames after each. They then compare the follower's
 * local position bit for bit with one worked out afresh from the path's world point and the
 * parent's inverse transform. A tolerance would hide a different order of additions, so a follower
 * that takes a shortcut has to round exactly as the transforms do. Changes add up within a test,
 * so the order of the lists matters.
 */
#include "presentation/world/SplineFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {
namespace {

using platform::GameObject;
using platform::Vector3;

// Makes a path on a parentless object, so `scale` is its whole world scale. The points go in
// through the setup callback; points changed on an existing path need Rebuild to give a new curve.
SplinePath* Path(std::vector<Vector3> points, float scale = 1) {
    GameObject* object = GameObject::Create("Path");
    object->transform.SetLocalScale({scale, scale, scale});
    return object->AddComponent<SplinePath>([&](SplinePath& p) { p.points = std::move(points); });
}

TEST(SplinePath, IsMeasuredInWorldUnitsAlongTheCurve) {
    EXPECT_NEAR(Path({{0, 0, 0}, {0, 0, 10}})->Length(), 10, 1e-4);
    // The same ten local units under a scale of 2 measure 20, so the length includes the object's
    // transform and not just the points.
    EXPECT_NEAR(Path({{0, 0, 0}, {0, 0, 10}}, 2)->Length(), 20, 1e-4);
    // One point spans no distance, and the length has to come out as exactly zero.
    EXPECT_EQ(Path({{1, 2, 3}})->Length(), 0);
    // A bend is longer than the straight line between its ends, and passes through its points.
    SplinePath* bend = Path({{0, 0, 0}, {5, 0, 5}, {10, 0, 0}});
    // Each straight leg is sqrt(5² + 5²) = 7.0710678, and a curve through all three points can't
    // be shorter than both legs together, about 14.142. The small allowance covers a length summed
    // from sampled pieces.
    EXPECT_GT(bend->Length(), 2 * 7.0710678f - 1e-3f);
    const Vector3 end = bend->WorldPoint(1);
    EXPECT_NEAR(end.x, 10, 1e-4);
    EXPECT_NEAR(bend->WorldPoint(0).x, 0, 1e-4);
}

TEST(SplinePath, EqualFractionsAreEqualDistances) {
    // The legs are 2 and 8 long on purpose. Splitting the fraction evenly by points would put 0.5
    // on the middle point, at z = 2, while splitting by distance puts it at z = 5.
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
    // At 2 units a second, 2.5 s covers 5 of the 10 units, hence position 0.5.
    platform::Engine::StepFrames(150);  // 2.5 s
    EXPECT_NEAR(follower->Position(), 0.5f, 0.01f);
    EXPECT_NEAR(walker->transform.Position().z, 5, 0.1f);
    follower->Pause();
    platform::Engine::StepFrames(60);
    EXPECT_NEAR(follower->Position(), 0.5f, 0.01f);
    follower->Play();
    // The remaining 5 units take about 150 frames, so some 50 frames pass after the arrival. A
    // follower that overran the end, or reported it again on every frame, would be caught by the
    // exact position 1 and the count of one.
    platform::Engine::StepFrames(200);
    EXPECT_EQ(follower->Position(), 1);
    EXPECT_FALSE(follower->IsPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(walker->transform.Position().z, 10, 1e-3);
}

// Compares the float bits, so unlike == it tells 0 from -0 and accepts equal NaN patterns.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
}

// The walker's own position, as the transforms' walk gives it for where it is on its path: what a
// follower must set however it works it out.
void ExpectPlacedByTheWalk(const SplineFollower& follower, const std::string& after) {
    // Reads the path and the parents as they are now, so call it right after a step: a transform
    // changed since then would move the expected point but not yet the walker.
    const Vector3 world = follower.Spline()->WorldPoint(follower.Position());
    const platform::Transform* parent = follower.transform().Parent();
    // Without a parent, local space is world space and the point is taken as it is, with no
    // inverse that could round it.
    const Vector3 expected = parent ? parent->InverseTransformPoint(world) : world;
    // The local position is compared because reading the world position would send the value
    // through the parents once more and round it again.
    const Vector3 placed = follower.transform().LocalPosition();
    EXPECT_TRUE(SameBits(placed, expected)) << "after " << after << ": placed " << placed.x << "," << placed.y << "," << placed.z
                                            << " expected " << expected.x << "," << expected.y << "," << expected.z;
}

TEST(SplineFollower, FollowsEveryChangeOfThePathItsParentsAndTheTransformsAboveThem) {
    // As in a match: the path under its board under the game's root; the walker in a pool's
    // group of mobs.
    GameObject* root = GameObject::Create("Root");
    GameObject* board = GameObject::Create("Board", root);
    board->transform.SetLocalPosition({-7, 0, 0});
    GameObject* pathObject = GameObject::Create("Path", board);
    auto* path = pathObject->AddComponent<SplinePath>([](SplinePath& p) { p.points = {{0, 0, 5}, {1.5f, 0, 20}, {-0.25f, 0, 105}}; });
    auto* other = GameObject::Create("OtherPath", root)->AddComponent<SplinePath>([](SplinePath& p) {
        p.points = {{3, 0, 0}, {3, 0, 50}};
    });
    GameObject* pool = GameObject::Create("Pool");
    GameObject* mobs = GameObject::Create("Mobs", pool);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform.SetLocalPosition({0.5f, 0, 0.25f});
    GameObject* walker = GameObject::Create("Walker", mobs);
    // The speed is left alone here, since each round below sets it.
    auto* follower = walker->AddComponent<SplineFollower>();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // No entry is undone unless a later one does so, as with the turn and the scale, so entries
    // can't be reordered freely. What the first round leaves behind carries into the second, which
    // starts with the path already under the root and with its four new points.
    const Change changes[] = {
        {"the board moved", [&] { board->transform.SetLocalPosition({-6.5f, 0, 1}); }},
        {"the path moved", [&] { pathObject->transform.SetLocalPosition({0.125f, 0, -3}); }},
        {"the root moved", [&] { root->transform.SetLocalPosition({0, 2, 0}); }},
        {"the pool moved", [&] { pool->transform.SetLocalPosition({1, 0, 1}); }},
        {"the mobs' group moved", [&] { mobs->transform.SetLocalPosition({-1, 0, 0.5f}); }},
        {"the walker was put elsewhere", [&] { walker->transform.SetPosition({100, 100, 100}); }},
        {"the walker changed parents", [&] { walker->SetParent(elsewhere); }},
        {"the walker's new parent moved", [&] { elsewhere->transform.SetLocalPosition({0.75f, 0, 0}); }},
        {"the walker left every parent", [&] { walker->SetParent(nullptr); }},
        {"the walker went back", [&] { walker->SetParent(mobs); }},
        {"the board turned", [&] { board->transform.SetLocalEulerAngles({0, 180, 0}); }},
        {"the board turned back", [&] { board->transform.SetLocalRotation(platform::Quaternion::Identity()); }},
        {"the pool scaled", [&] { pool->transform.SetLocalScale({2, 2, 2}); }},
        {"the pool unscaled", [&] { pool->transform.SetLocalScale({1, 1, 1}); }},
        {"the path changed boards", [&] { pathObject->SetParent(root); }},
        {"the path's points changed", [&] {
             // Three points become four, so whatever was worked out per point or per leg has to be
             // made anew, and the walker's place moves although its position along the path
             // needn't.
             path->points = {{0, 0, 0}, {4, 0, 30}, {0, 0, 60}, {2, 0, 90}};
             path->Rebuild();
         }},
        {"the walker took another path", [&] {
             follower->SetSpline(other);
             follower->Play();
         }},
    };
    // Walking, and held where it is.
    for (const float speed : {7.0f, 0.0f}) {
        // Both rounds start out walking. Ten frames at speed 7 cover a little over one unit, so
        // the held walker stands part of the way along the curve and not on its first point.
        follower->speed = 7;
        // The last change of a round leaves the walker on the other path, so the next round has to
        // put it back on this one.
        follower->SetSpline(path);
        follower->Play();
        platform::Engine::StepFrames(10);
        ExpectPlacedByTheWalk(*follower, "the first frames");
        // At speed 0 the position along the path stands still, so the walker moves only if the
        // follower notices the changed transform, parent or curve by itself.
        follower->speed = speed;
        for (const Change& change : changes) {
            const std::string what = std::string(change.what) + (speed > 0 ? " (walking)" : " (held)");
            change.make();
            // A change must show on the very next frame. The three further frames then catch a
            // follower that is right once and afterwards falls back to something it remembered
            // from before.
            platform::Engine::StepFrames(1);
            ExpectPlacedByTheWalk(*follower, what);
            platform::Engine::StepFrames(3);
            ExpectPlacedByTheWalk(*follower, what + " and a few frames");
        }
    }
}

TEST(SplineFollower, WalkersUnderManyParentsOnOnePathEachKeepTheirOwnWay) {
    // More parents than a path keeps ways for, walkers moved between them, parents moved, gone
    // and new ones made (which may take a gone one's address), and watched transforms off every
    // way moving: each walker must still be placed by the transforms' own walk.
    GameObject* board = GameObject::Create("Board");
    board->transform.SetLocalPosition({-7, 0, 0.5f});
    GameObject* pathObject = GameObject::Create("Path", board);
    auto* path = pathObject->AddComponent<SplinePath>([](SplinePath& p) { p.points = {{0, 0, 5}, {1.5f, 0, 20}, {-0.25f, 0, 105}}; });
    GameObject* otherBoard = GameObject::Create("OtherBoard");
    auto* otherPath = GameObject::Create("OtherPath", otherBoard)->AddComponent<SplinePath>([](SplinePath& p) {
        p.points = {{3, 0, 0}, {3, 0, 50}};
    });
    GameObject* pool = GameObject::Create("Pool");
    std::vector<GameObject*> groups;
    std::vector<SplineFollower*> walkers;
    auto addGroup = [&](float offset) {
        GameObject* group = GameObject::Create("Group", pool);
        // Every group gets its own offset, from (0.5, 0, -0.5) to (5.5, 0, -5.5) for the first
        // six, so a walker placed by another group's way lands visibly wrong.
        group->transform.SetLocalPosition({offset, 0, -offset});
        auto* follower = GameObject::Create("Walker", group)->AddComponent<SplineFollower>([](SplineFollower& f) { f.speed = 3; });
        follower->SetSpline(path);
        follower->Play();
        groups.push_back(group);
        walkers.push_back(follower);
    };
    for (int i = 0; i < 6; ++i) addGroup(0.5f + static_cast<float>(i));
    // One walker on the other path, so that its chain is watched too.
    auto* aside = GameObject::Create("Aside")->AddComponent<SplineFollower>();
    // This walker has no parent, so its expected local position is the path's world point itself.
    aside->SetSpline(otherPath);
    aside->Play();
    // Goes through the list as it stands at the time of the call, so walkers added or removed by a
    // change are taken into account. All of them are checked after each change, including those
    // the change shouldn't touch.
    auto expectAll = [&](const std::string& after) {
        for (const SplineFollower* follower : walkers) ExpectPlacedByTheWalk(*follower, after);
        ExpectPlacedByTheWalk(*aside, after);
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"the other path's board moved", [&] { otherBoard->transform.SetLocalPosition({2, 0, 2}); }},
        {"one group moved", [&] { groups[1]->transform.SetLocalPosition({-3, 0, 0.25f}); }},
        {"the pool moved", [&] { pool->transform.SetLocalPosition({0, 1, 0}); }},
        {"a walker went to another group", [&] { walkers[0]->gameObject().SetParent(groups[4], false); }},
        {"a walker went back", [&] { walkers[0]->gameObject().SetParent(groups[0], false); }},
        {"the path's board moved", [&] { board->transform.SetLocalPosition({-6, 0, 0}); }},
        {"a group and its walker were destroyed and a new one made", [&] {
             // The frame in between lets the destruction go through before the new group is made.
             // Both lists drop index 2 together, which keeps groups and walkers paired and leaves
             // no pointer to the destroyed walker for the next check. The later groups move down
             // by one, so `groups[3]` in the last entry is the group first added with offset 4.5,
             // and the new one sits at index 5.
             platform::Engine::Destroy(groups[2]);
             platform::Engine::StepFrames(1);
             groups.erase(groups.begin() + 2);
             walkers.erase(walkers.begin() + 2);
             addGroup(-9.75f);
         }},
        {"a group turned", [&] { groups[3]->transform.SetLocalEulerAngles({0, 90, 0}); }},
    };
    platform::Engine::StepFrames(5);
    expectAll("the first frames");
    for (const Change& change : changes) {
        change.make();
        platform::Engine::StepFrames(1);
        expectAll(change.what);
        platform::Engine::StepFrames(3);
        expectAll(std::string(change.what) + " and a few frames");
    }
}

TEST(SplinePath, ChangedPointsMakeANewCurveOnceRebuilt) {
    SplinePath* path = Path({{0, 0, 0}, {0, 0, 10}});
    path->points = {{0, 0, 0}, {5, 0, 5}, {10, 0, 0}};
    path->Rebuild();
    // A path that never had other points serves as the reference; equal bits show that nothing of
    // the old two-point curve is left in the rebuilt one.
    SplinePath* fresh = Path({{0, 0, 0}, {5, 0, 5}, {10, 0, 0}});
    for (float f : {0.0f, 0.2f, 0.5f, 0.77f, 1.0f}) {
        EXPECT_TRUE(SameBits(path->WorldPoint(f), fresh->WorldPoint(f))) << f;
        EXPECT_TRUE(SameBits(path->WorldTangent(f), fresh->WorldTangent(f))) << f;
    }
    EXPECT_EQ(path->Length(), fresh->Length());
    // Points added or taken away without a rebuild are still read within bounds, and the curve
    // still starts on the first of them.
    for (const std::vector<Vector3>& points : {std::vector<Vector3>{{1, 0, 0}, {1, 0, 4}, {1, 0, 9}, {1, 0, 20}, {1, 0, 40}},
                                               std::vector<Vector3>{{2, 0, 0}, {2, 0, 1}}}) {
        // Rebuild is left out on purpose. The curve was last built from three points, so five and
        // then two make the list both longer and shorter than what was built.
        path->points = points;
        for (float f : {0.0f, 0.5f, 1.0f}) {
            const Vector3 p = path->WorldPoint(f);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << f;
        }
        EXPECT_TRUE(SameBits(path->WorldPoint(0), points.front()));
    }
}

}  // namespace
}  // namespace gatehold
