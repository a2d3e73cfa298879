#include "presentation/world/ShiftMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/engine/GameObject.h"

namespace gatehold {
namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A chain root / middle / leaf, each moved by its offset.
GameObject* Chain(const char* name, const std::vector<Vector3>& offsets) {
    GameObject* parent = nullptr;
    for (const Vector3& offset : offsets) {
        parent = GameObject::Create(name, parent);
        parent->transform.SetLocalPosition(offset);
    }
    return parent;
}

ShiftMapping Between(const Transform& from, const Transform* to) {
    ShiftMapping mapping;
    mapping.AddToWorld(from);
    if (to) mapping.AddFromWorld(*to);
    return mapping;
}

// Offsets that cancel a point exactly, are tiny (subnormal), large enough to overflow a sum, or
// are zeros that only decide the sign of a zero.
const std::vector<Vector3> kOffsets = {{0, 0, 0},         {-7, 0, 0},        {7, 1e-40f, 0},
                                       {3, -2, 0.5f},     {-3e38f, 0, 3e38f}, {0.1f, 0.2f, 0.3f}};
const float kInf = std::numeric_limits<float>::infinity();
const std::vector<Vector3> kPoints = {{0, 0, 0},          {-0.0f, -0.0f, -0.0f}, {7, -1e-40f, -0.5f}, {-7, 0, -0.0f},
                                      {1.5f, 2.5f, -3.25f}, {3e38f, -3e38f, 1},    {kInf, 0, -0.0f},   {-0.1f, -0.2f, -0.3f}};

TEST(ShiftMapping, GivesTheBitsOfTheTransformsWalkThroughChainsThatOnlyMove) {
    // From a path two levels under its root into the space of a mob one or two levels under its
    // own, and into the world alone.
    for (const Vector3& pathOffset : kOffsets) {
        for (const Vector3& boardOffset : kOffsets) {
            GameObject* path = Chain("Path", {boardOffset, {0, 0, 0}, pathOffset});
            for (const Vector3& poolOffset : kOffsets) {
                GameObject* pool = Chain("Pool", {poolOffset});
                GameObject* mobs = Chain("Mobs", {poolOffset, {-0.5f, 0, 0}});
                for (GameObject* to : {pool, mobs, static_cast<GameObject*>(nullptr)}) {
                    const ShiftMapping mapping = Between(path->transform, to ? &to->transform : nullptr);
                    ASSERT_TRUE(mapping.Usable());
                    for (const Vector3& p : kPoints) {
                        const Vector3 world = path->transform.TransformPoint(p);
                        const Vector3 walked = to ? to->transform.InverseTransformPoint(world) : world;
                        const Vector3 mapped = mapping.Apply(p);
                        // Not finite: the caller takes the walk, whatever the mapping gave.
                        if (!Finite(mapped)) continue;
                        EXPECT_TRUE(SameBits(mapped, walked))
                            << p.x << "," << p.y << "," << p.z << " path " << pathOffset.x << " board " << boardOffset.x << " pool "
                            << poolOffset.x << " mapped " << mapped.x << "," << mapped.y << "," << mapped.z;
                    }
                }
            }
        }
    }
}

TEST(ShiftMapping, IsUnusableThroughATransformThatDoesMoreThanMove) {
    struct Case {
        const char* what;
        void (*change)(Transform&);
    };
    const Case cases[] = {
        {"turned", [](Transform& t) { t.SetLocalEulerAngles({0, 180, 0}); }},
        {"scaled", [](Transform& t) { t.SetLocalScale({2, 2, 2}); }},
        {"moved by -0", [](Transform& t) { t.SetLocalPosition({1, -0.0f, 0}); }},
        {"moved to infinity", [](Transform& t) { t.SetLocalPosition({kInf, 0, 0}); }},
        {"turned by a -0 rotation", [](Transform& t) { t.SetLocalRotation({-0.0f, 0, 0, 1}); }},
    };
    for (const Case& c : cases) {
        GameObject* leaf = Chain("Leaf", {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
        c.change(leaf->Parent()->transform);
        EXPECT_FALSE(Between(leaf->transform, nullptr).Usable()) << c.what << " on the way up";
        EXPECT_FALSE(Between(Chain("Path", {{1, 0, 0}})->transform, &leaf->transform).Usable()) << c.what << " on the way down";
    }
    // More offsets along an axis than are kept.
    GameObject* deep = Chain("Deep", std::vector<Vector3>(12, Vector3{1, 0, 0}));
    EXPECT_FALSE(Between(deep->transform, nullptr).Usable());
    // Zeros are not kept: a deep chain that does not move at all adds none.
    GameObject* still = Chain("Still", std::vector<Vector3>(12, Vector3{0, 0, 0}));
    EXPECT_TRUE(Between(still->transform, &still->transform).Usable());
}

}  // namespace
}  // namespace gatehold
