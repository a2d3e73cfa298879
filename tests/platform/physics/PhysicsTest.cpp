/*
 * Checks the physics queries, layer masks, rigid bodies and stored colliders by building small
 * scenes and comparing the answers with distances worked out by hand. Two helpers put a sphere or
 * a box on a new game object; the tests then ask either the static queries, which search the live
 * colliders, or one collider directly. Colliders and layer names are state shared through the
 * engine, so a table that needs an empty scene for every row resets the engine between rows, while
 * a table whose rows query one common scene does not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "platform/MediaTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/ExpectVector.h"

namespace gatehold::platform {
namespace {

using test::ExpectNear;
using test::LogCapture;

// Position and layer are set on the object before the collider is added, and the radius goes in
// through the callback given to AddComponent. The tests do not delete the returned pointer: they
// hand its object to Engine::Destroy or reset the engine.
SphereCollider* Sphere(Vector3 at, float radius, int layer = 0, const std::string& name = "Sphere") {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    go->SetLayer(layer);
    return go->AddComponent<SphereCollider>([&](SphereCollider& s) { s.radius = radius; });
}

// The size is the full edge length along the box's own axes and the angles are in degrees, so a
// box of size 2 at z = 10 has its near face at z = 9.
BoxCollider* Box(Vector3 at, Vector3 size, Vector3 euler = {}, int layer = 0, const std::string& name = "Box") {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    go->transform.SetEulerAngles(euler);
    go->SetLayer(layer);
    return go->AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
}

TEST(PhysicsTest, RaysHitEachShapeAtItsSurface) {
    struct Case {
        const char* name;
        std::function<Collider*()> make;
        Ray ray;
        bool hits;
        float distance;
        Vector3 normal;
    };
    // The ray starts at (-10, 0, -10), sqrt(200) or about 14.14 units from the box's centre. The
    // box is turned by 45 degrees, so a face looks straight at the ray one unit before the centre,
    // and the hit comes at about 13.14.
    const float diagonal = std::sqrt(200.0f);
    const Case cases[] = {
        {"sphere", [] { return Sphere({0, 0, 10}, 1); }, Ray({0, 0, 0}, {0, 0, 1}), true, 9, {0, 0, -1}},
        {"sphere from the side", [] { return Sphere({0, 0, 10}, 1); }, Ray({-5, 0, 10}, {1, 0, 0}), true, 4, {-1, 0, 0}},
        {"sphere grown by its object's scale",
         [] {
             // The largest scale of the three axes counts, even though this ray runs along z,
             // where the scale is 1: 0.5 * 2 gives a world radius of 1 and a hit at 9.
             auto* s = Sphere({0, 0, 10}, 0.5f);
             s->transform().SetLocalScale({1, 2, 1});
             return s;
         },
         Ray({0, 0, 0}, {0, 0, 1}), true, 9, {0, 0, -1}},
        {"sphere missed beside", [] { return Sphere({0, 0, 10}, 1); }, Ray({1.5f, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"sphere behind", [] { return Sphere({0, 0, -10}, 1); }, Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"box", [] { return Box({0, 0, 10}, {2, 2, 2}); }, Ray({0, 0, 0}, {0, 0, 1}), true, 9, {0, 0, -1}},
        {"box from above", [] { return Box({0, 0, 0}, {40, 0.1f, 40}); }, Ray({3, 10, -2}, {0, -1, 0}), true, 9.95f, {0, 1, 0}},
        {"box with its centre moved",
         [] {
             // The collider's centre is an offset from its object: the box's middle lies at z = 10
             // + 1 = 11 and its near face at z = 10.
             auto* b = Box({0, 0, 10}, {2, 2, 2});
             b->center = {0, 0, 1};
             return b;
         },
         Ray({0, 0, 0}, {0, 0, 1}), true, 10, {0, 0, -1}},
        {"unturned long box is missed", [] { return Box({0, 0, 0}, {4, 2, 2}); }, Ray({-10, 1.5f, 0}, {1, 0, 0}), false, 0, {}},
        {"turned long box stands in the way", [] { return Box({0, 0, 0}, {4, 2, 2}, {0, 0, 90}); }, Ray({-10, 1.5f, 0}, {1, 0, 0}),
         true, 9, {-1, 0, 0}},
        {"box turned about the up axis", [] { return Box({0, 0, 0}, {2, 2, 2}, {0, 45, 0}); },
         Ray({-10, 0, -10}, {1, 0, 1}), true, diagonal - 1, Vector3{-1, 0, -1}.Normalized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the colliders of earlier rows would still stand in the way: the
        // "sphere behind" ray would hit a sphere left at z = 10.
        Engine::Reset();
        Collider* collider = c.make();
        RaycastHit hit;
        // A failed ASSERT leaves the whole test, so the hit below is read only when the cast
        // answered as expected.
        ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits);
        // A miss has no hit to look at, so the distance and normal in the rows that miss are mere
        // fillers.
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider.Get(), collider);
        EXPECT_EQ(hit.gameObject(), &collider->gameObject());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        ExpectNear(hit.point, c.ray.GetPoint(c.distance), 1e-4f);
        ExpectNear(hit.normal, c.normal, 1e-4f);
    }
}

TEST(PhysicsTest, TheNearestHitWinsAndAllHitsComeNearestFirst) {
    // The colliders are made in an order that differs from their distance, so creation order
    // cannot pass for the right answer. Along the ray the surfaces lie at 19 (Far), 4 (Near) and
    // 11 (Middle); Aside is 5 units off the line with a radius of 1 and is missed.
    Collider* far = Sphere({0, 0, 20}, 1, 0, "Far");
    Collider* near = Box({0, 0, 5}, {2, 2, 2}, {}, 0, "Near");
    Collider* middle = Sphere({0, 0, 12}, 1, 0, "Middle");
    Sphere({5, 0, 12}, 1, 0, "Aside");
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.Get(), near);
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider.Get(), near);
    EXPECT_EQ(all[1].collider.Get(), middle);
    EXPECT_EQ(all[2].collider.Get(), far);
    // A limit of 15 keeps the hits at 4 and 11 and drops the one at 19.
    EXPECT_EQ(Physics::RaycastAll(ray, 15).size(), 2u);
}

TEST(PhysicsTest, TheMaximumDistanceIsInclusive) {
    // The near surface lies at 5 - 1 = 4, the exact limit used below. A negative or NaN limit
    // finds nothing, and leaving the limit out finds the sphere.
    Sphere({0, 0, 5}, 1);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(ray, 3.99f));
    EXPECT_TRUE(Physics::Raycast(ray, 4));
    EXPECT_FALSE(Physics::Raycast(ray, -1));
    EXPECT_FALSE(Physics::Raycast(ray, std::nanf("")));
    EXPECT_TRUE(Physics::Raycast(ray));
}

TEST(PhysicsTest, LayerMasksChooseWhatIsTested) {
    LayerMask::SetLayerName(8, "Hero");
    // Surfaces along the ray: the hero at 4, the ground at 9, and in front of both the sphere on
    // the ignore-raycast layer at 1.5.
    Collider* hero = Sphere({0, 0, 5}, 1, 8);
    Collider* ground = Box({0, 0, 10}, {2, 2, 2}, {}, 0);
    Sphere({0, 0, 2}, 0.5f, LayerMask::kIgnoreRaycastLayer);
    Sphere({0, 0, 3}, 0.5f, 40);  // no such layer: never found
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.Get(), hero) << "the ignore-raycast layer is left out by default";
    // The mask leaves out the hero's layer 8, so the ray goes through the hero and reaches the
    // ground behind it.
    ASSERT_TRUE(Physics::Raycast(ray, hit, math::kInfinity, LayerMask::GetMask({"Default"})));
    EXPECT_EQ(hit.collider.Get(), ground);
    ASSERT_TRUE(Physics::Raycast(ray, hit, math::kInfinity, LayerMask::MaskOf(8)));
    EXPECT_EQ(hit.collider.Get(), hero);
    // With every layer asked for, the sphere on the ignore-raycast layer is found as well, making
    // three; the one on layer 40 still has no bit that could select it.
    EXPECT_EQ(Physics::RaycastAll(ray, math::kInfinity, LayerMask::kAllLayers).size(), 3u);
    EXPECT_FALSE(Physics::Raycast(ray, hit, math::kInfinity, LayerMask::GetMask({"Water"})));
    // A mask of zero selects no layer; it does not stand for the default.
    EXPECT_FALSE(Physics::Raycast(ray, hit, math::kInfinity, 0));
}

TEST(PhysicsTest, ASpheresWorldPlaceFollowsEveryChangeAboveIt) {
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid", top);
    SphereCollider* sphere = Sphere({0, 0, 0}, 1);
    sphere->gameObject().SetParent(mid, false);
    sphere->center = {0, 1, 0};
    // The changes pile up on one sphere, so each is checked on top of those before it. By "the top
    // scaling" the radius is 3 and the scale 2, giving a world radius of 6.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"the sphere's own centre", [&] { sphere->center = {0, 2, 0}; }},
        {"the sphere's radius", [&] { sphere->radius = 3; }},
        {"its object moving", [&] { sphere->transform().SetLocalPosition({1, 0, 0}); }},
        {"its parent turning", [&] { mid->transform.SetLocalEulerAngles({0, 0, 90}); }},
        {"the top scaling", [&] { top->transform.SetLocalScale({2, 2, 2}); }},
        {"the top moving in world space", [&] { top->transform.SetPosition({5, 0, 0}); }},
        {"a new parent", [&] { sphere->gameObject().SetParent(top, false); }},
        {"no parent", [&] { sphere->gameObject().SetParent(nullptr, false); }},
    };
    for (const auto& c : changes) {
        (void)sphere->WorldCenter();  // asked before the change
        // The world centre was asked for just before this, so a value kept from that ask and not
        // refreshed would show up in the checks below.
        c.apply();
        const Transform& t = sphere->transform();
        ExpectNear(sphere->WorldCenter(), t.TransformPoint(sphere->center));
        const Vector3 s = t.LossyScale();
        // The world radius is the absolute radius times the largest absolute scale, so a negative
        // scale or an uneven one still gives a true sphere.
        EXPECT_FLOAT_EQ(sphere->WorldRadius(), std::fabs(sphere->radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}))
            << c.change;
        // A query of radius zero at the centre must still overlap, since the closest point to a
        // point inside the sphere is that point itself.
        EXPECT_EQ(sphere->OverlapsSphere(t.TransformPoint(sphere->center), 0), true) << c.change;
    }
}

TEST(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    Collider* front = Sphere({0, 0, 5}, 1);
    Collider* back = Sphere({0, 0, 10}, 1);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    // Two separate switches are tried, the collider's own and its object's; either one is enough
    // to let the ray through to the back sphere.
    front->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.Get(), back);
    front->SetEnabled(true);
    front->gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.Get(), back);
    front->gameObject().SetActive(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.Get(), front);
    Engine::Destroy(&front->gameObject());
    // Engine::Destroy is followed by a step, so the queries are asked again once the destruction
    // has been carried out.
    Engine::Step(0.1);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.Get(), back);
    // The back sphere reaches from z = 9 to 11 and the query only to z = 6, so anything found here
    // would be the destroyed one.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1).size(), 0u);
}

TEST(PhysicsTest, ARayThatStartsInsideAShapeDoesNotHitIt) {
    Collider* sphere = Sphere({0, 0, 0}, 2);
    Collider* box = Box({0, 0, 10}, {4, 4, 4});
    Collider* wall = Box({0, 0, 30}, {10, 10, 1});
    RaycastHit hit;
    // The ray begins at the sphere's centre and leaves through its surface without a hit; the
    // first shape entered from outside is the box, whose near face is at z = 8.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.Get(), box) << "from inside the sphere";
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.Get(), wall) << "from inside the box";
    RaycastHit self;
    // The same rule holds when one collider is asked directly. The box spans z = 8 to 12, so a ray
    // from z = 11 starts inside it, while one from z = 0 enters from outside and hits.
    EXPECT_FALSE(sphere->Raycast(Ray({1, 0, 0}, {1, 0, 0}), self, 100));
    EXPECT_FALSE(box->Raycast(Ray({0, 0, 11}, {0, 0, -1}), self, 100));
    EXPECT_TRUE(box->Raycast(Ray({0, 0, 0}, {0, 0, 1}), self, 100));
}

TEST(PhysicsTest, BadRaysHitNothing) {
    Sphere({0, 0, 5}, 1);
    RaycastHit hit;
    // A direction of zero length or a NaN origin gives no usable line, and each form of the query
    // must answer with a plain miss.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast(Ray({std::nanf(""), 0, 0}, {0, 0, 1}), hit));
    EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 0})).empty());
    // A ray built by hand with a direction that is not of unit length still measures in world units.
    Ray raw;
    // The sphere's surface is 4 world units away; counting in steps of this direction, which is 3
    // long, would give 4/3 instead.
    raw.direction = {0, 0, 3};
    ASSERT_TRUE(Physics::Raycast(raw, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-5);
}

TEST(PhysicsTest, TriggersAreFoundUnlessTheQueryOrTheSettingSaysNot) {
    auto* trigger = Sphere({0, 0, 5}, 1);
    trigger->isTrigger = true;
    Sphere({0, 0, 10}, 1);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll(ray, math::kInfinity, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore).size(), 1u);
    // From here on a query that does not state its trigger handling skips triggers, overlap
    // queries included, until an explicit argument says otherwise.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f).size(), 0u);
    // The explicit Collide argument outranks the setting, so the trigger at z = 5 is counted
    // again.
    EXPECT_EQ(Physics::RaycastAll(ray, math::kInfinity, LayerMask::kAllLayers, QueryTriggerInteraction::Collide).size(), 2u);
}

TEST(PhysicsTest, OverlapQueriesFindWhatTheyMeetInTheOrderItWasMade) {
    // A reaches x = 1 and B begins at x = 2, leaving a gap of one unit between them. C is turned
    // by 45 degrees, so its faces look along the diagonals of the xz plane, one unit from its
    // centre; it alone is on layer 9. D's lowest point is at y = 4.5.
    Collider* a = Sphere({0, 0, 0}, 1, 0, "A");
    Collider* b = Box({3, 0, 0}, {2, 2, 2}, {}, 0, "B");
    Collider* c = Box({0, 0, 6}, {2, 2, 2}, {0, 45, 0}, 9, "C");
    Collider* d = Sphere({0, 5, 0}, 0.5f, 0, "D");
    using List = std::vector<Collider*>;
    struct Case {
        const char* name;
        std::function<List()> query;
        List expected;
    };
    // OverlapBox takes half sizes: the query box {0.1, 0.7, 0.1} at x = 1.6, turned by 90 degrees,
    // spans x = 0.9 to 2.3 and meets A and B, while unturned it spans 1.5 to 1.7 and meets
    // neither. For C the distance runs along the diagonal: a sphere at offset (1.2, 1.2) is about
    // 1.70 - 1 = 0.70 from the face, beyond its radius of 0.4, but at (0.9, 0.9) it is about 0.27
    // away and meets it.
    const Case cases[] = {
        {"sphere meeting two", [] { return Physics::OverlapSphere({1.5f, 0, 0}, 0.6f); }, {a, b}},
        {"sphere touching counts", [] { return Physics::OverlapSphere({0, 3, 0}, 1.5f); }, {d}},
        {"sphere meeting nothing", [] { return Physics::OverlapSphere({10, 10, 10}, 1); }, {}},
        {"sphere beyond a turned box's face", [] { return Physics::OverlapSphere({1.2f, 0, 7.2f}, 0.4f); }, {}},
        {"sphere at a turned box's face", [] { return Physics::OverlapSphere({0.9f, 0, 6.9f}, 0.4f); }, {c}},
        {"sphere on one layer", [] { return Physics::OverlapSphere({0, 0, 3}, 10, LayerMask::MaskOf(9)); }, {c}},
        {"negative radius", [] { return Physics::OverlapSphere({0, 0, 0}, -1); }, {}},
        {"box meeting all", [] { return Physics::OverlapBox({0, 2, 3}, {5, 5, 5}); }, {a, b, c, d}},
        {"thin box between", [] { return Physics::OverlapBox({1.6f, 0, 0}, {0.2f, 0.2f, 0.2f}); }, {}},
        {"box edge to edge", [] { return Physics::OverlapBox({0, 0, 0}, {1, 1, 1}); }, {a}},
        {"turned query box reaching both", [] { return Physics::OverlapBox({1.6f, 0, 0}, {0.1f, 0.7f, 0.1f}, Quaternion::Euler(0, 0, 90)); }, {a, b}},
        {"the same box unturned reaches neither", [] { return Physics::OverlapBox({1.6f, 0, 0}, {0.1f, 0.7f, 0.1f}); }, {}},
        {"turned box misses the corner", [] { return Physics::OverlapBox({1.5f, 0, 7.5f}, {0.3f, 0.3f, 0.3f}); }, {}},
        {"turned query meets the turned box", [] { return Physics::OverlapBox({1.3f, 0, 7.3f}, {0.3f, 0.3f, 1}, Quaternion::Euler(0, 45, 0)); }, {c}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // Comparing whole vectors checks the order too: results come in the order the colliders
        // were made, not by distance.
        EXPECT_EQ(cs.query(), cs.expected);
    }
}

TEST(PhysicsTest, ClosestPointsLieOnTheShapes) {
    auto* sphere = Sphere({0, 0, 0}, 2);
    auto* box = Box({10, 0, 0}, {2, 2, 2}, {0, 0, 45});
    // A point outside is pulled onto the surface, and a point inside comes back unchanged.
    ExpectNear(sphere->ClosestPoint({0, 5, 0}), {0, 2, 0});
    ExpectNear(sphere->ClosestPoint({0.5f, 0, 0}), {0.5f, 0, 0});
    // The box is turned by 45 degrees about z, so an edge points straight up, half a face diagonal
    // or sqrt(2) above the centre.
    const float r = std::sqrt(2.0f);
    ExpectNear(box->ClosestPoint({10, 5, 0}), {10, r, 0}, 1e-4f);
}

TEST(PhysicsTest, ASphereMeetsASphereExactlyWhenItsClosestPointLiesWithinIt) {
    // Spheres turned, scaled and offset, asked about from inside, at the very edge (a rounding step
    // either side) and far out: the answer must be the closest point's, bit for bit.
    struct Case {
        const char* name;
        Vector3 center, scale, degrees;
        float radius;
    };
    // In the uneven row the largest absolute scale is 2, so the world radius is 0.4 * 2 = 0.8. The
    // last row shrinks the sphere to a single point.
    const Case cases[] = {
        {"plain", {}, {1, 1, 1}, {}, 0.5f},
        {"offset and turned", {0.1f, 0.8f, -0.2f}, {1, 1, 1}, {15, 70, 5}, 0.75f},
        {"scaled unevenly", {0, 0.3f, 0}, {2, 0.5f, -1.5f}, {0, 33, 0}, 0.4f},
        {"a point", {}, {1, 1, 1}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spheres of earlier rows stay in the scene, which does no harm because the checks ask
        // this one collider and not the scene.
        SphereCollider* sphere = Sphere({12.5f, 0.25f, -40}, c.radius);
        sphere->center = c.center;
        sphere->transform().SetLocalScale(c.scale);
        sphere->transform().SetEulerAngles(c.degrees);
        const Vector3 at = sphere->WorldCenter();
        const float r = sphere->WorldRadius();
        // All three directions are of unit length, so the distance used below is the true distance
        // from the centre, give or take rounding.
        for (const Vector3 way : {Vector3{1, 0, 0}, Vector3{0.6f, 0, 0.8f}, Vector3{-0.3f, 0.9f, 0.1f}.Normalized()})
            for (const float far : {0.0f, 1e-6f, r * 0.5f, r, r + 0.3f, r + 7}) {
                const Vector3 point = at + way * far;
                // The gap between the point and the surface, held at zero for a point inside. A
                // query of this radius just touches the sphere.
                float edge = std::max(0.0f, (point - at).Magnitude() - r);
                // nextafter gives the neighbouring floats below and above the touching radius,
                // where a differently rounded formula would be the first to disagree.
                for (const float radius : {0.0f, 0.3f, std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 1.0f)})
                    EXPECT_EQ(sphere->OverlapsSphere(point, radius), (sphere->ClosestPoint(point) - point).SqrMagnitude() <= radius * radius)
                        << far << " " << radius;
            }
    }
}

TEST(PhysicsTest, LayerNamesAreOneToOne) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Mob"));
    // The name already belongs to layer 9. A layer past 31 and an empty name are refused as well.
    EXPECT_FALSE(LayerMask::SetLayerName(10, "Mob"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_FALSE(LayerMask::SetLayerName(11, ""));
    // An unknown name adds no bit, so the mask is 512 + 32 = 544.
    EXPECT_EQ(LayerMask::GetMask({"Mob", "UI", "Nope"}), (1 << 9) | (1 << 5));
    // A mask of -1 has every bit set, yet layers outside 0 to 31 are not in it. Shifting by such a
    // number is undefined in C++, so the range has to be checked first.
    EXPECT_FALSE(LayerMask::Contains(-1, 32));
    EXPECT_FALSE(LayerMask::Contains(-1, -1));
    // Layer 31 uses the sign bit of the 32-bit mask, so a valid mask can be negative and must be
    // tested against zero, not for being greater than it.
    EXPECT_EQ(LayerMask::MaskOf(31), static_cast<int32_t>(0x80000000u));
    Engine::Reset();
    // The reset forgets names given at run time, which keeps one test's layers out of the next.
    EXPECT_EQ(LayerMask::NameToLayer("Mob"), -1);
}

TEST(PhysicsTest, BodiesMoveByTheirVelocityEachFixedStep) {
    GameObject* go = GameObject::Create("Body");
    auto* body = go->AddComponent<Rigidbody>();
    body->velocity = {2, 0, -1};
    GameObject* still = GameObject::Create("Kinematic");
    still->AddComponent<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = true;
        r.velocity = {5, 5, 5};
    });
    // Fifty steps of 0.02 make one second, so the body ends where its velocity points. The
    // kinematic body keeps its place in spite of its velocity.
    Engine::StepFrames(50, 0.02);
    ExpectNear(go->transform.Position(), {2, 0, -1}, 1e-3f);
    ExpectNear(still->transform.Position(), {0, 0, 0});
}

TEST(PhysicsTest, StoredCollidersAreChecked) {
    RegisterMediaTypes();
    // The capture is in place before the object is built, so that the errors logged while reading
    // are counted.
    LogCapture log;
    // Two of the four components are sound. The box with a size of -1 along y and the sphere with
    // a radius of -2 are refused, and the rest of the object is built all the same.
    GameObject* go = BuildObjectFromData(nlohmann::json::parse(R"({"name": "TouchPlane", "layer": 8, "components": [
        {"type": "BoxCollider", "size": [40, 0.1, 40], "center": [0, -0.05, 0], "isTrigger": true},
        {"type": "SphereCollider", "radius": 2},
        {"type": "BoxCollider", "size": [1, -1, 1]},
        {"type": "SphereCollider", "radius": -2}]})"),
                                         nullptr, "test");
    auto* box = go->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    ExpectNear(box->size, {40, 0.1f, 40});
    ExpectNear(box->center, {0, -0.05f, 0});
    EXPECT_TRUE(box->isTrigger);
    // One of each shape is left, so a refused component is dropped and not added with a corrected
    // value.
    EXPECT_EQ(go->GetComponents<SphereCollider>().size(), 1u);
    EXPECT_EQ(go->GetComponents<BoxCollider>().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace gatehold::platform
