/*
 * Checks the grid's sphere and box answers against a plain scan that asks each listed mob's
 * collider in turn. A test fills the shared list with mobs, builds the grid from it with Rebuild,
 * or with MarkDirty and then Refresh, and asks about places where mobs stand or stood. Answers are
 * compared as whole vectors, so a mob in the wrong place of the list order fails a test as surely
 * as a missing one. Many tests also change mobs, their colliders, their folders or the list,
 * either after a build, where the old build must still answer rightly, or between two builds.
 * Crowds and questions come from generators with fixed seeds, so a failing query number comes back
 * on the next run.
 */
#include "battle/board/MobGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/mobs/MobController.h"
#include "platform/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace gatehold::test {
namespace {

using platform::Vector3;

// Holds the list and the grid that each test works on, and the slow scans that serve as the
// measure of a right answer. The list is the one thing that decides which mobs count: a mob alive
// in the scene but not listed must not be found after the next build.
class MobGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Reset();
        RegisterGameTypes();
    }
    void TearDown() override { platform::Engine::Reset(); }
    // A fresh engine and an empty list, for the next case of a table.
    void Restart() {
        // The grid is left as it was, so the next case's first build starts from records of mobs
        // whose engine is gone and must not let them into its answers.
        platform::Engine::Reset();
        RegisterGameTypes();
        list.clear();
    }

    // A mob with a sphere of `radius` standing at `at`, on `layer`, listed last; under `parent`
    // when given, the sphere's centre `offset` from the object.
    MobController* Add(const Vector3& at, float radius, int layer = 0, platform::GameObject* parent = nullptr, const Vector3& offset = {}) {
        platform::GameObject* object = platform::GameObject::Create("Mob" + std::to_string(list.size()), parent);
        object->SetLayer(layer);
        // A place in the world, also when there is a parent, so callers add the folder's own
        // position to the spread they want.
        object->transform.SetPosition(at);
        // The sphere goes on before the MobController, so that it is already there when the mob
        // comes to hand it out through Collider().
        object->AddComponent<platform::SphereCollider>([radius, offset](platform::SphereCollider& c) {
            c.radius = radius;
            c.center = offset;
        });
        auto* mob = object->AddComponent<MobController>();
        list.emplace_back(mob);
        return mob;
    }
    // What a scan of every listed mob finds, in list order, each told by the point of its shape
    // nearest to the centre.
    std::vector<MobController*> Scan(const Vector3& center, float radius, int32_t mask) const {
        std::vector<MobController*> out;
        for (const auto& ref : list) {
            MobController* mob = ref.Get();
            // A destroyed mob stays in the list as a ref that gives null, and a living mob may
            // have lost its collider; neither can be found.
            platform::Collider* c = mob ? mob->Collider() : nullptr;
            if (!c || !c->IsActiveAndEnabled() || !mob->gameObject().ActiveInHierarchy()) continue;
            if (!platform::LayerMask::Contains(mask, mob->gameObject().Layer())) continue;
            // Compares squares and counts a touch as a hit. A gap of 0.3 against a radius of 0.35
            // gives 0.09 <= 0.1225, so the mob is in. The grid has to agree with this very sum,
            // down to the last rounding step.
            if ((c->ClosestPoint(center) - center).SqrMagnitude() <= radius * radius) out.push_back(mob);
        }
        return out;
    }
    // Asks the grid and the scan about spheres around `mob` where it stands now: some at random,
    // and some whose reach ends a few rounding steps short of, at, or past the mob's sphere.
    void ExpectAsScanAround(const MobController& mob, platform::Random& rng, int queries) const {
        // World centre and radius are read from the sphere itself, so turns, scales and parents
        // are already in them. The mob must be alive and have a sphere; without one the assertion
        // leaves this helper.
        const auto* sphere = dynamic_cast<const platform::SphereCollider*>(mob.Collider());
        ASSERT_NE(sphere, nullptr);
        const Vector3 c = sphere->WorldCenter();
        const float r = sphere->WorldRadius();
        for (int q = 0; q < queries; ++q) {
            const Vector3 way = Vector3{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}.Normalized();
            // From the sphere's own centre to 3 beyond its surface, so some questions start inside
            // the mob and others well away from it.
            const Vector3 at = c + way * rng.Range(0.0f, r + 3.0f);
            // The radius that just reaches the surface: with r 0.5 and a distance of 2 it is 1.5.
            // A centre inside the sphere gives 0.
            float edge = std::max(0.0f, (at - c).Magnitude() - r);
            // Moves the radius by q % 4 neighbouring floats, down for the first four of each eight
            // queries and up for the other four. Query 2 is two floats short, query 6 two floats
            // past, and queries 0 and 4 keep the edge itself. An edge of 0 cannot go lower and
            // stays 0. As the edge is at most about 3, going towards 10 is always up.
            for (int step = 0; step < q % 4; ++step) edge = std::nextafter(edge, q % 8 < 4 ? 0.0f : 10.0f);
            for (const float radius : {rng.Range(0.0f, 3.0f), edge})
                ASSERT_EQ(Sphere(at, radius), Scan(at, radius, -1)) << "query " << q << " radius " << radius;
        }
    }
    // A folder under `parent`, placed, turned and scaled as given.
    static platform::GameObject* Folder(platform::GameObject* parent, const Vector3& at, const Vector3& degrees = {},
                                        const Vector3& scale = {1, 1, 1}) {
        platform::GameObject* folder = platform::GameObject::Create("Folder", parent);
        // Place, turn and scale are all relative to the parent. A folder at {0.5, 0, 0.25} in a
        // pool at {50, 0, -20}, neither of them turned or scaled, stands at {50.5, 0, -19.75}.
        folder->transform.SetLocalPosition(at);
        folder->transform.SetLocalRotation(platform::Quaternion::Euler(degrees));
        folder->transform.SetLocalScale(scale);
        return folder;
    }
    // The listed mobs a build holds: alive, with a collider alive.
    size_t Held() const {
        // Inactive mobs and disabled colliders count here, although no question may find them, so
        // the grid's size can be larger than its widest answer. Dead refs and mobs without a
        // collider do not count.
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const platform::Ref<MobController>& m) { return m && m->Collider(); }));
    }
    // Spheres and boxes at random over the ground about `middle`, each asked of the grid and of a
    // scan of every listed mob.
    void ExpectAsScanAll(const Vector3& middle, float spread, platform::Random& rng, int queries) const {
        for (int q = 0; q < queries; ++q) {
            const Vector3 at = middle + Vector3{rng.Range(-spread, spread), rng.Range(-1.0f, 1.0f), rng.Range(-spread, spread)};
            // Every fifth sphere may be as large as 8, to take in much of the crowd at once; the
            // rest stay local.
            const float radius = rng.Range(0.0f, q % 5 == 0 ? 8.0f : 2.0f);
            ASSERT_EQ(Sphere(at, radius), Scan(at, radius, -1)) << "sphere " << q;
            const Vector3 half{rng.Range(0.1f, 3.0f), 1, rng.Range(0.1f, 3.0f)};
            // Boxes turn about the vertical axis only, by up to a quarter turn.
            const platform::Quaternion turn = platform::Quaternion::Euler({0, rng.Range(0.0f, 90.0f), 0});
            std::vector<MobController*> expected, found;
            for (const auto& ref : list) {
                MobController* mob = ref.Get();
                platform::Collider* c = mob ? mob->Collider() : nullptr;
                // The same conditions as in Scan, with the box test in place of the nearest point.
                // No layer is checked because the grid is asked with mask -1, which has every
                // layer's bit set.
                if (c && c->IsActiveAndEnabled() && mob->gameObject().ActiveInHierarchy() && c->OverlapsBox(at, half, turn)) expected.push_back(mob);
            }
            grid.OverlapBox(at, half, turn, -1, found);
            ASSERT_EQ(found, expected) << "box " << q;
        }
    }
    // Every listed mob alive takes a step, as a frame between two builds would have it.
    void Walk(platform::Random& rng) {
        // A step is at most 0.3 on x and on z, about 0.42 along the diagonal, and height stays the
        // same. Listed mobs that are inactive step too; dead refs are passed over.
        for (const auto& ref : list)
            if (MobController* mob = ref.Get())
                mob->transform().SetPosition(mob->transform().Position() + Vector3{rng.Range(-0.3f, 0.3f), 0, rng.Range(-0.3f, 0.3f)});
    }
    // Gives the answer in a fresh vector, so that it can be compared as a whole, and asks without
    // a skip.
    std::vector<MobController*> Sphere(const Vector3& center, float radius, int32_t mask = -1) const {
        std::vector<MobController*> out;
        grid.OverlapSphere(center, radius, mask, out);
        return out;
    }

    // Refs, not bare pointers: a mob destroyed during a test turns into a null entry that stays in
    // its place until the test erases it. The order here is the order expected of the answers.
    std::vector<platform::Ref<MobController>> list;
    MobGrid grid;
};

// Three crowds of very different spread are each asked 300 questions. The wide one spans 800 on a
// side; the one with spread 0 puts all its mobs on a single x and z, differing only in height, so
// they share one cell.
TEST_F(MobGridTest, FindsWhatAScanOfEveryMobFindsInListOrderOnEveryCellSizeAndAcrossCellBorders) {
    struct Case {
        const char* name;
        float spread;  // the crowd stands in [-spread, spread] on x and z
        int mobs;
    };
    // A small crowd (cells of the smallest side), and a wide one (cells grown to hold the spread).
    const Case cases[] = {{"packed", 6, 120}, {"wide", 400, 600}, {"one row", 0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the list is emptied. The mobs of the case before stay alive in the scene, and the
        // grid must answer for the listed ones alone.
        list.clear();
        platform::Random rng(3);
        for (int i = 0; i < c.mobs; ++i)
            Add({rng.Range(-c.spread, c.spread), rng.Range(-1.0f, 1.0f), c.spread > 0 ? rng.Range(-c.spread, c.spread) : 0},
                rng.Range(0.1f, 0.9f), i % 3 == 0 ? 4 : 0);
        grid.Rebuild(list);
        // Each of these mobs has a living collider, so none may be missing from the build.
        EXPECT_EQ(grid.Size(), list.size());
        for (int q = 0; q < 300; ++q) {
            // Every other centre on a cell border of the smallest side, every third on a corner.
            Vector3 at{rng.Range(-c.spread - 2, c.spread + 2), 0, rng.Range(-c.spread - 2, c.spread + 2)};
            // The cast cuts towards zero, so a centre at -3.7 sides goes to the border at -3
            // sides. Query 3 has both x and z cut this way and sits where four cells meet.
            if (q % 2) at.x = MobGrid::kCell * static_cast<float>(static_cast<int>(at.x / MobGrid::kCell));
            if (q % 3 == 0) at.z = MobGrid::kCell * static_cast<float>(static_cast<int>(at.z / MobGrid::kCell));
            // Every tenth question may reach as far as 30, so that it runs over many cells, while
            // most of the others stay within a few.
            const float radius = rng.Range(0.0f, q % 10 == 0 ? 30.0f : 3.0f);
            // Every fourth question asks for layer 4 alone, which holds each third mob of the
            // crowd, so near mobs on layer 0 must be left out.
            const int32_t mask = q % 4 == 0 ? (1 << 4) : -1;
            ASSERT_EQ(Sphere(at, radius, mask), Scan(at, radius, mask)) << "query " << q;
        }
    }
}

// Each case nests the mobs under other folders and then turns and scales the mobs themselves. The
// grid has to place the spheres as the colliders do, to within the rounding steps that
// ExpectAsScanAround tries.
TEST_F(MobGridTest, MobsTurnedAndScaledUnderAnyParentsAreFoundAsTheirCollidersTell) {
    struct Case {
        const char* name;
        // The folders the mobs stand in, outermost first: a place, a turn, a scale each.
        std::vector<std::array<Vector3, 3>> folders;
    };
    const Vector3 one{1, 1, 1};
    const Case cases[] = {
        {"no folder", {}},
        {"folders that only move", {{Vector3{300, 2, -150}, Vector3{}, one}, {Vector3{-40.25f, 0.5f, 77.5f}, Vector3{}, one}}},
        {"a turned folder", {{Vector3{12, 0, -3}, Vector3{0, 33, 0}, one}}},
        {"a scaled folder", {{Vector3{-5, 0, 8}, Vector3{}, Vector3{2, 1, 0.5f}}}},
        {"a tilted folder within one that moves", {{Vector3{90, 0, 90}, Vector3{}, one}, {Vector3{1, 0, 1}, Vector3{20, 0, 10}, one}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        platform::GameObject* folder = nullptr;
        // Each folder becomes the parent of the next, and the last one is where the mobs go. A
        // case without folders leaves this null and puts the mobs at the root.
        for (const auto& f : c.folders) folder = Folder(folder, f[0], f[1], f[2]);
        // Worked out by the transform, as the folders' local places add up: the two that only move
        // give {259.75, 2.5, -72.5}. The crowd is spread around this point.
        const Vector3 origin = folder ? folder->transform.Position() : Vector3{};
        platform::Random rng(17);
        for (int i = 0; i < 150; ++i) {
            // The sphere's centre lies off the object, so the turn and the scale set below also
            // carry the sphere to another place, not only change its size.
            MobController* mob = Add(origin + Vector3{rng.Range(-8.0f, 8.0f), rng.Range(-1.0f, 1.0f), rng.Range(-8.0f, 8.0f)},
                                     rng.Range(0.1f, 0.9f), 0, folder, {rng.Range(-0.3f, 0.3f), rng.Range(0.0f, 1.0f), rng.Range(-0.3f, 0.3f)});
            platform::Transform& t = mob->transform();
            t.SetRotation(platform::Quaternion::Euler({rng.Range(-30.0f, 30.0f), rng.Range(0.0f, 360.0f), rng.Range(-30.0f, 30.0f)}));
            // Some mobs mirrored on an axis.
            t.SetLocalScale({rng.Range(0.5f, 1.5f) * (i % 7 == 0 ? -1.0f : 1.0f), rng.Range(0.5f, 1.5f), rng.Range(0.5f, 1.5f)});
        }
        grid.Rebuild(list);
        EXPECT_EQ(grid.Size(), list.size());
        // Every fifth mob is tried with 12 queries of two radii each. Twelve is enough to take the
        // edge both down and up by one, two and three floats.
        for (int m = 0; m < 150; m += 5) ExpectAsScanAround(*list[static_cast<size_t>(m)], rng, 12);
    }
}

// There is no second build in this test. The changes are small or take the mob out of play, and
// the grid has to answer them from the build it has by looking at the mobs as they are at the time
// of the question.
TEST_F(MobGridTest, AChangeAfterTheBuildIsAnsweredAsTheMobStandsNow) {
    struct Case {
        const char* name;
        // Changes the mob after the build; `other` is a second folder, turned, beside the first.
        std::function<void(MobController& mob, platform::GameObject& folder, platform::GameObject& other)> change;
        bool found;  // whether the mob can still be found
    };
    const Case cases[] = {
        {"stepped", [](MobController& m, auto&, auto&) { m.transform().SetPosition(m.transform().Position() + Vector3{0.3f, 0.05f, -0.2f}); }, true},
        {"turned", [](MobController& m, auto&, auto&) { m.transform().SetRotation(platform::Quaternion::Euler({10, 120, 0})); }, true},
        {"scaled", [](MobController& m, auto&, auto&) { m.transform().SetLocalScale({1.2f, 0.9f, 1.1f}); }, true},
        {"its folder stepped", [](auto&, platform::GameObject& f, auto&) { f.transform.SetPosition(f.transform.Position() + Vector3{0.1f, 0, 0.05f}); }, true},
        {"moved to a turned folder", [](MobController& m, auto&, platform::GameObject& o) { m.gameObject().SetParent(&o, true); }, true},
        {"its sphere moved", [](MobController& m, auto&, auto&) { m.Collider()->center = {0.1f, 0.3f, -0.1f}; }, true},
        {"its sphere shrunk", [](MobController& m, auto&, auto&) { dynamic_cast<platform::SphereCollider&>(*m.Collider()).radius = 0.2f; }, true},
        {"deactivated", [](MobController& m, auto&, auto&) { m.gameObject().SetActive(false); }, false},
        {"its collider disabled", [](MobController& m, auto&, auto&) { m.Collider()->SetEnabled(false); }, false},
        {"destroyed", [](MobController& m, auto&, auto&) { platform::Engine::DestroyImmediate(&m.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes of one case would spoil the next, so each starts from a fresh engine with
        // the same crowd from the same seed.
        Restart();
        platform::GameObject* pool = Folder(nullptr, {50, 0, -20});
        platform::GameObject* folder = Folder(pool, {0.5f, 0, 0.25f});
        // Stands half a unit from the first folder on x and is turned by 45 degrees, so a mob put
        // under it gets a parent of another kind at almost the same place.
        platform::GameObject* other = Folder(pool, {1, 0, 0}, {0, 45, 0});
        platform::Random rng(23);
        for (int i = 0; i < 40; ++i)
            Add(folder->transform.Position() + Vector3{rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)}, 0.5f, 0, folder, {0, 0.2f, 0});
        grid.Rebuild(list);
        // A few of the crowd changed, each asked about before and after.
        for (size_t k = 3; k < list.size(); k += 9) {
            // The picks are 3, 12, 21, 30 and 39, and their changes pile up on the one build: the
            // folder that steps by {0.1, 0, 0.05} each time ends {0.5, 0, 0.25} from where it was
            // built.
            MobController* mob = list[k].Get();
            ExpectAsScanAround(*mob, rng, 4);
            // Read before the change, because a destroyed mob can no longer be asked where it
            // stood.
            const Vector3 was = mob->Collider()->transform().Position();
            c.change(*mob, *folder, *other);
            if (c.found) {
                ExpectAsScanAround(*mob, rng, 12);
            } else {
                const std::vector<MobController*> found = Sphere(was, 1);
                EXPECT_EQ(found, Scan(was, 1, -1));
                // After a destroy this pointer is dead; it is compared as an address and must not
                // be followed.
                EXPECT_EQ(std::count(found.begin(), found.end(), mob), 0);
            }
        }
    }
}

// A build keeps what the one before found for a mob listed in both, and its parents' spots: a
// change made between the two builds must reach the answers all the same.
TEST_F(MobGridTest, WhatABuildKeepsFromTheLastFollowsEveryChangeMadeBetweenThem) {
    // Handed to the changes by reference, since one of them destroys the folder and must leave the
    // new one here for whoever uses the scene next.
    struct Scene {
        platform::GameObject* pool;
        platform::GameObject* folder;  // within the pool, where the crowd stands
        platform::GameObject* turned;  // within the pool, turned
    };
    struct Case {
        const char* name;
        // Changes the mob (or puts another in its stead) and gives the mob to look for after.
        std::function<MobController*(MobController& mob, Scene& scene)> change;
        bool found;
    };
    // Takes the mob out before putting it back, so it is never listed twice. The mob itself does
    // not change, only its place in the list and with it its place in the answers.
    auto reList = [this](MobController& mob, bool front) {
        std::erase_if(list, [&mob](const platform::Ref<MobController>& m) { return m.Raw() == &mob; });
        list.insert(front ? list.begin() : list.end(), platform::Ref<MobController>(&mob));
    };
    const Case cases[] = {
        {"walked far", [](MobController& m, Scene&) { m.transform().SetPosition(m.transform().Position() + Vector3{25, 0, -12}); return &m; }, true},
        {"turned and scaled",
         [](MobController& m, Scene&) {
             m.transform().SetRotation(platform::Quaternion::Euler({15, 100, 0}));
             m.transform().SetLocalScale({1.5f, 0.75f, 2});
             return &m;
         },
         true},
        {"its sphere grown and moved",
         [](MobController& m, Scene&) {
             auto& sphere = dynamic_cast<platform::SphereCollider&>(*m.Collider());
             sphere.radius = 1.5f;
             sphere.center = {0.75f, 0.25f, -0.5f};
             return &m;
         },
         true},
        {"deactivated", [](MobController& m, Scene&) { m.gameObject().SetActive(false); return &m; }, false},
        {"back from the pool elsewhere, listed last",
         [&](MobController& m, Scene&) {
             // The mob is moved while inactive and is active again before the next build, so that
             // build sees an active mob, as the last one did, but with another position and
             // another index.
             m.gameObject().SetActive(false);
             m.transform().SetPosition(m.transform().Position() + Vector3{-9, 0, 14});
             m.gameObject().SetActive(true);
             reList(m, false);
             return &m;
         },
         true},
        {"listed again first", [&](MobController& m, Scene&) { reList(m, true); return &m; }, true},
        {"left the list",
         [this](MobController& m, Scene&) {
             // The mob is still alive, active and in its old place. Only its absence from the list
             // tells the build to drop it.
             std::erase_if(list, [&m](const platform::Ref<MobController>& r) { return r.Raw() == &m; });
             return &m;
         },
         false},
        {"a mob listed before it left the list",
         [this](MobController& m, Scene&) {
             const auto at = std::find_if(list.begin(), list.end(), [&m](const platform::Ref<MobController>& r) { return r.Raw() == &m; });
             // The mob keeps everything but its index, which falls by one along with those behind
             // it. What was kept for it must not be looked up by the old index alone. When it is
             // already first, nothing is erased.
             if (at != list.begin()) list.erase(at - 1);
             return &m;
         },
         true},
        {"moved to a turned folder", [](MobController& m, Scene& s) { m.gameObject().SetParent(s.turned, true); return &m; }, true},
        {"moved to the root", [](MobController& m, Scene&) { m.gameObject().SetParent(nullptr, false); return &m; }, true},
        {"its folder moved far",
         [](MobController& m, Scene& s) {
             s.folder->transform.SetPosition(s.folder->transform.Position() + Vector3{40, 0, 10});
             return &m;
         },
         true},
        {"its folder's parent moved",
         [](MobController& m, Scene& s) {
             s.pool->transform.SetPosition(s.pool->transform.Position() + Vector3{-3, 1, 30});
             return &m;
         },
         true},
        {"its folder turned", [](MobController& m, Scene& s) { s.folder->transform.SetLocalRotation(platform::Quaternion::Euler({0, 70, 0})); return &m; }, true},
        {"its folder scaled", [](MobController& m, Scene& s) { s.folder->transform.SetLocalScale({2, 2, 0.5f}); return &m; }, true},
        {"its folder turned and turned back",
         [](MobController& m, Scene& s) {
             // The folder ends with the rotation it began with but 5 further on x and z. A build
             // that looks only at whether the folder is turned would see no difference, yet each
             // mob in it has moved.
             s.folder->transform.SetLocalRotation(platform::Quaternion::Euler({0, 70, 0}));
             s.folder->transform.SetLocalPosition(s.folder->transform.LocalPosition() + Vector3{5, 0, 5});
             s.folder->transform.SetLocalRotation(platform::Quaternion::Identity());
             return &m;
         },
         true},
        {"its folder moved into the turned one", [](MobController& m, Scene& s) { s.folder->SetParent(s.turned, false); return &m; }, true},
        {"destroyed", [](MobController& m, Scene&) { platform::Engine::DestroyImmediate(&m.gameObject()); return &m; }, false},
        {"its collider destroyed",
         [](MobController& m, Scene&) {
             // Destroy is followed by a step of the engine, so that the collider is really gone,
             // and the mob without it still alive, when the next build comes.
             platform::Engine::Destroy(m.Collider());
             platform::Engine::Step(1.0 / 60.0);
             return &m;
         },
         false},
        {"destroyed, and a new mob listed where it stood",
         [this](MobController& m, Scene& s) {
             // The position has to be read before the object goes. The dead ref stays in the list
             // while the new mob is added at its end, and the new mob may even get the old one's
             // address, so an address alone does not prove that it is the same mob.
             const Vector3 at = m.transform().Position();
             platform::Engine::DestroyImmediate(&m.gameObject());
             // Stands 0.25 to the side with a larger sphere and no offset, so an answer made from
             // the old mob's record would differ from the scan.
             return Add(at + Vector3{0.25f, 0, 0}, 0.75f, 0, s.folder);
         },
         true},
        {"its folder destroyed and the mob under a new one",
         [](MobController& m, Scene& s) {
             // The mob leaves first, since destroying the folder takes everything in it along. The
             // rest of the crowd dies there, so later picks of this case find dead refs and are
             // passed over.
             m.gameObject().SetParent(s.pool, true);
             platform::Engine::DestroyImmediate(s.folder);
             s.folder = Folder(s.pool, {-6, 0, 4});
             m.gameObject().SetParent(s.folder, false);
             return &m;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The two inner folders are made afterwards because they need the pool as their parent.
        Scene scene{Folder(nullptr, {50, 0, -20}), nullptr, nullptr};
        scene.folder = Folder(scene.pool, {0.5f, 0, 0.25f});
        scene.turned = Folder(scene.pool, {1, 0, 0}, {0, 45, 0});
        platform::Random rng(29);
        // Stays fixed for the whole case, even when the folder moves away.
        const Vector3 middle = scene.folder->transform.Position();
        for (int i = 0; i < 40; ++i) Add(middle + Vector3{rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)}, 0.5f, 0, scene.folder, {0, 0.2f, 0});
        // The changes erase, reorder and add entries, so the mobs to change are picked from this
        // copy, where index 12 means the same mob throughout.
        const std::vector<platform::Ref<MobController>> crowd = list;
        // Two builds first, a step apart: the second keeps everything the first found.
        grid.Rebuild(list);
        Walk(rng);
        grid.Rebuild(list);
        ASSERT_NO_FATAL_FAILURE(ExpectAsScanAll(middle, 4, rng, 10));
        for (size_t k = 3; k < 40; k += 9) {
            MobController* mob = crowd[k].Get();
            // An earlier pick may have taken this mob along when its folder was destroyed.
            if (!mob || !mob->Collider()) continue;
            const Vector3 was = mob->Collider()->transform().Position();
            // Usually the same mob, but the case that puts a new one in its stead returns that
            // one. For a destroyed mob it is an address to compare and nothing more.
            MobController* look = c.change(*mob, scene);
            grid.Rebuild(list);
            EXPECT_EQ(grid.Size(), Held());
            if (c.found) {
                ASSERT_NO_FATAL_FAILURE(ExpectAsScanAround(*look, rng, 8));
            } else {
                const std::vector<MobController*> found = Sphere(was, 1);
                EXPECT_EQ(found, Scan(was, 1, -1));
                EXPECT_EQ(std::count(found.begin(), found.end(), look), 0);
            }
            // The questions stay about the old middle. Once the folder has gone 40 along x, they
            // reach at most about 14 from there, so they check that no mob is still found on the
            // ground it left.
            ASSERT_NO_FATAL_FAILURE(ExpectAsScanAll(middle, 6, rng, 6));
            // And a build after a step, with nothing else changed.
            Walk(rng);
            grid.Rebuild(list);
            EXPECT_EQ(grid.Size(), Held());
            ASSERT_NO_FATAL_FAILURE(ExpectAsScanAll(middle, 6, rng, 6));
        }
    }
}

TEST_F(MobGridTest, AMobMadeOnAnInactiveObjectIsFoundOnceItIsActiveAndTheGridRebuilt) {
    platform::GameObject* folder = Folder(nullptr, {5, 0, 5});
    Add({5, 0, 5}, 0.5f, 0, folder);
    // Its collider is named only once the object first is active.
    platform::GameObject* object = platform::GameObject::Create("Late", folder);
    object->SetActive(false);
    object->transform.SetPosition({6, 0, 5});
    object->AddComponent<platform::SphereCollider>([](platform::SphereCollider& c) { c.radius = 0.5f; });
    auto* late = object->AddComponent<MobController>();
    list.emplace_back(late);
    // The first build meets a mob without a collider, and the second starts from what the first
    // kept of it. Neither may count the mob.
    grid.Rebuild(list);
    grid.Rebuild(list);
    EXPECT_EQ(grid.Size(), 1u);
    object->SetActive(true);
    // Activating the object is what gives the mob its collider, and only a build after that can
    // take it in.
    ASSERT_NE(late->Collider(), nullptr);
    grid.Rebuild(list);
    EXPECT_EQ(grid.Size(), 2u);
    // The other mob's sphere ends at x 5.5 and the question reaches down to 5.9, so the late mob
    // has to be the whole answer.
    EXPECT_EQ(Sphere({6, 0, 5}, 0.1f), std::vector<MobController*>{late});
}

// Many frames of a board's life, each rebuilt and asked as a frame would: walks, turns, mobs
// coming and going, pooled and handed out again, folders moving, turning and going.
TEST_F(MobGridTest, AGridRebuiltFrameAfterFrameAnswersAsAScanWhateverHappensBetweenBuilds) {
    platform::Random rng(41);
    platform::GameObject* pool = Folder(nullptr, {20, 0, 20});
    // The null stands for the root. Moving the pool also moves the two folders inside it; slot 2
    // is the one that gets moved, turned and replaced later.
    std::vector<platform::GameObject*> folders{nullptr, pool, Folder(pool, {1, 0, -2}), Folder(pool, {-3, 0.5f, 1}, {0, 30, 0})};
    // The upper bound is left out of the draw, which is what lets the number serve as an index.
    auto anyFolder = [&] { return folders[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(folders.size())))]; };
    auto spot = [&] { return Vector3{20 + rng.Range(-10.0f, 10.0f), rng.Range(-0.5f, 0.5f), 20 + rng.Range(-10.0f, 10.0f)}; };
    for (int i = 0; i < 120; ++i) Add(spot(), rng.Range(0.2f, 0.8f), 0, anyFolder(), {0, rng.Range(0.0f, 0.5f), 0});
    // Mobs taken off the list and inactive. They are bare pointers, so one must leave here, or be
    // moved out of danger, before its object is destroyed.
    std::vector<MobController*> pooled;
    // May give null, for an empty list or for a ref whose mob was destroyed, so each change that
    // uses the mob checks it first.
    auto anyMob = [&]() -> MobController* {
        return list.empty() ? nullptr : list[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(list.size())))].Get();
    };
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Walk(rng);
        // Most frames change nothing else; the others one thing or a few.
        const int kind = frame % 3 == 0 ? rng.Range(0, 12) : -1;
        // The limit is drawn anew on each pass: the first always runs, the second when 2 or 3 is
        // drawn, the third only on 3. That makes one to three changes of the same kind in a frame.
        for (int n = 0; kind >= 0 && n < rng.Range(1, 4); ++n) {
            MobController* mob = anyMob();
            switch (kind) {
                case 0:
                    if (mob) mob->transform().SetRotation(platform::Quaternion::Euler({0, rng.Range(0.0f, 360.0f), 0}));
                    break;
                case 1:
                    if (mob) mob->gameObject().SetParent(anyFolder(), rng.Range(0, 2) == 0);
                    break;
                case 2:
                    // A mob that another frame made inactive stays on the list instead, so builds
                    // also meet listed mobs that are inactive.
                    if (mob && mob->gameObject().ActiveSelf()) {
                        // Back to the pool, off the list.
                        mob->gameObject().SetActive(false);
                        std::erase_if(list, [mob](const platform::Ref<MobController>& m) { return m.Raw() == mob; });
                        pooled.push_back(mob);
                    }
                    break;
                case 3:
                    if (!pooled.empty()) {
                        // Handed out again elsewhere.
                        MobController* again = pooled.back();
                        pooled.pop_back();
                        // Moved before it is activated, so it is never active at its old place. It
                        // goes to the end of the list under whichever parent it had.
                        again->transform().SetPosition(spot());
                        again->gameObject().SetActive(true);
                        list.emplace_back(again);
                    }
                    break;
                case 4:
                    if (mob) {
                        std::erase_if(pooled, [mob](MobController* p) { return p == mob; });
                        // The ref is left in the list on purpose of the builds that follow, which
                        // have to pass over it; Held leaves it out of the count too.
                        platform::Engine::DestroyImmediate(&mob->gameObject());
                    }
                    break;
                case 5:
                    Add(spot(), rng.Range(0.2f, 0.8f), 0, anyFolder());
                    // Half of the time the new mob goes from the end to the front, which shifts
                    // every other mob's index by one.
                    if (rng.Range(0, 2) == 0) std::rotate(list.begin(), list.end() - 1, list.end());
                    break;
                case 6:
                    folders[2]->transform.SetLocalPosition(folders[2]->transform.LocalPosition() + Vector3{rng.Range(-2.0f, 2.0f), 0, rng.Range(-2.0f, 2.0f)});
                    break;
                case 7:
                    pool->transform.SetLocalPosition(pool->transform.LocalPosition() + Vector3{rng.Range(-1.0f, 1.0f), 0, rng.Range(-1.0f, 1.0f)});
                    break;
                case 8:
                    folders[2]->transform.SetLocalRotation(rng.Range(0, 2) == 0 ? platform::Quaternion::Identity()
                                                                               : platform::Quaternion::Euler({0, rng.Range(0.0f, 90.0f), 0}));
                    break;
                case 9:
                    if (mob) dynamic_cast<platform::SphereCollider&>(*mob->Collider()).radius = rng.Range(0.1f, 1.2f);
                    break;
                case 10:
                    if (mob) mob->gameObject().SetActive(!mob->gameObject().ActiveSelf());
                    break;
                case 11: {
                    // A folder goes with its mobs (their refs stay listed), and another takes its place.
                    for (MobController* p : pooled)
                        if (p->gameObject().IsChildOf(folders[2])) p->gameObject().SetParent(pool, true);
                    // The pooled mobs have been moved out by now. No ref watches them, so
                    // destroying them with the folder would leave dead pointers to be handed out
                    // later.
                    platform::Engine::DestroyImmediate(folders[2]);
                    // Goes into the same slot, so that later draws and moves do not reach for the
                    // destroyed folder.
                    folders[2] = Folder(pool, {rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)});
                    break;
                }
            }
        }
        // Refresh builds anew because of the mark, so every frame's questions follow a build made
        // after that frame's changes.
        grid.MarkDirty();
        grid.Refresh(list);
        EXPECT_EQ(grid.Size(), Held());
        ASSERT_NO_FATAL_FAILURE(ExpectAsScanAll({20, 0, 20}, 12, rng, 8));
    }
}

TEST_F(MobGridTest, AMobListedAfterTheBuildIsFoundOnceTheGridIsMarked) {
    platform::GameObject* folder = Folder(nullptr, {10, 0, 10});
    Add({10, 0, 10}, 0.5f, 0, folder);
    grid.Rebuild(list);
    MobController* late = Add({11, 0, 10}, 0.5f, 0, folder);
    // The build does not know of a mob listed later, and the first mob's sphere ends at 10.5,
    // short of the 10.9 this question reaches down to.
    EXPECT_TRUE(Sphere({11, 0, 10}, 0.1f).empty());
    grid.MarkDirty();
    grid.Refresh(list);
    EXPECT_EQ(Sphere({11, 0, 10}, 0.1f), std::vector<MobController*>{late});
    // The two spheres touch at x 10.5, so a question there lies on the edge of both and is left to
    // the scan to decide.
    EXPECT_EQ(Sphere({10.5f, 0, 10}, 0.1f), Scan({10.5f, 0, 10}, 0.1f, -1));
}

TEST_F(MobGridTest, AMobMovedAfterTheBuildIsFoundWhereItStandsNow) {
    MobController* walker = Add({0, 0, 0}, 0.5f);
    Add({10, 0, 0}, 0.5f);
    grid.Rebuild(list);
    // A step within the frame's drift: the build is not redone.
    walker->transform().SetPosition({0.4f, 0, 0});
    // Only the new place can give this answer: the sphere now ends at 0.9 and the question reaches
    // down to 0.85, while before the step it ended at 0.5.
    EXPECT_EQ(Sphere({1.2f, 0, 0}, 0.35f), std::vector<MobController*>{walker});
    // The opposite side: the question reaches up to -0.45, which met the old sphere beginning at
    // -0.5 but misses the new one beginning at -0.1.
    EXPECT_TRUE(Sphere({-0.75f, 0, 0}, 0.3f).empty());
    // Put somewhere else at once: found there after the board marks the grid and it is rebuilt.
    walker->transform().SetPosition({30, 0, 30});
    grid.MarkDirty();
    grid.Refresh(list);
    EXPECT_EQ(Sphere({30, 0, 30}, 0.1f), std::vector<MobController*>{walker});
    EXPECT_TRUE(Sphere({0.4f, 0, 0}, 0.5f).empty());
}

TEST_F(MobGridTest, AMobPooledOrDestroyedOrLeftTheListSinceTheBuildIsNotFound) {
    MobController* pooled = Add({0, 0, 0}, 0.5f);
    MobController* destroyed = Add({0.2f, 0, 0}, 0.5f);
    MobController* colliderGone = Add({0.4f, 0, 0}, 0.5f);
    MobController* left = Add({0.6f, 0, 0}, 0.5f);
    MobController* stays = Add({0.8f, 0, 0}, 0.5f);
    grid.Rebuild(list);
    // All five stand within 0.4 of the centre and come in the order they were listed.
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), (std::vector<MobController*>{pooled, destroyed, colliderGone, left, stays}));
    pooled->gameObject().SetActive(false);
    platform::Engine::DestroyImmediate(&destroyed->gameObject());
    platform::Engine::DestroyImmediate(&colliderGone->gameObject());
    // No build has been made since, so the two still active are found and the others must be
    // noticed as gone while the question is answered.
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), (std::vector<MobController*>{left, stays}));
    // The list shrinks in the middle: the next build holds the mobs still listed, in the new order.
    std::erase_if(list, [&](const platform::Ref<MobController>& m) { return m.Raw() == left || m.Raw() == pooled || !m; });
    list.insert(list.begin(), platform::Ref<MobController>(left));
    grid.Rebuild(list);
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), (std::vector<MobController*>{left, stays}));
    // The mob stays alive and active here, so it is the build from the shorter list that has to
    // drop it.
    std::erase_if(list, [left](const platform::Ref<MobController>& m) { return m.Raw() == left; });
    grid.Rebuild(list);
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), std::vector<MobController*>{stays});
    // Back from the pool and listed again.
    pooled->gameObject().SetActive(true);
    list.emplace_back(pooled);
    grid.Rebuild(list);
    // The returned mob comes last although its x is the lowest, because answers follow the list
    // and not the place.
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), (std::vector<MobController*>{stays, pooled}));
}

TEST_F(MobGridTest, ABoxQueryFindsWhatAScanFinds) {
    platform::Random rng(9);
    for (int i = 0; i < 200; ++i) Add({rng.Range(-20.0f, 20.0f), 0, rng.Range(-20.0f, 20.0f)}, rng.Range(0.1f, 0.6f));
    grid.Rebuild(list);
    for (int q = 0; q < 100; ++q) {
        const Vector3 at{rng.Range(-20.0f, 20.0f), 0, rng.Range(-20.0f, 20.0f)};
        // The mobs stand at height 0 and so do the boxes, so what is found turns on x, z and the
        // turn.
        const Vector3 half{rng.Range(0.1f, 3.0f), 1, rng.Range(0.1f, 3.0f)};
        const platform::Quaternion turn = platform::Quaternion::Euler({0, rng.Range(0.0f, 90.0f), 0});
        std::vector<MobController*> expected;
        // Nothing is destroyed or made inactive in this test, so the refs are used here without
        // the checks the other scans need.
        for (const auto& ref : list)
            if (ref->Collider()->OverlapsBox(at, half, turn)) expected.push_back(ref.Get());
        std::vector<MobController*> found;
        grid.OverlapBox(at, half, turn, -1, found);
        ASSERT_EQ(found, expected) << "query " << q;
    }
}

TEST_F(MobGridTest, ASphereQueryLeavesOutWhatItsSkipNamesAndKeepsTheRestInListOrder) {
    // Names the mobs of a set; counts what it is asked.
    struct Named final : MobSkip {
        std::vector<const MobController*> names;
        // Mutable because Skip is const, while the test still has to count the calls.
        mutable int asked = 0;
        bool Skip(const MobController& mob) const override {
            ++asked;
            return std::find(names.begin(), names.end(), &mob) != names.end();
        }
    };
    platform::Random rng(13);
    for (int i = 0; i < 150; ++i) Add({rng.Range(-8.0f, 8.0f), 0, rng.Range(-8.0f, 8.0f)}, rng.Range(0.1f, 0.6f), i % 5 == 0 ? 4 : 0);
    // A mob whose object is inactive is never asked about: it is not found either way.
    list[3]->gameObject().SetActive(false);
    grid.Rebuild(list);
    struct Case {
        const char* name;
        int every;  // every n-th listed mob is named; 0: none
    };
    for (const Case& c : {Case{"none", 0}, Case{"every other", 2}, Case{"every one", 1}}) {
        SCOPED_TRACE(c.name);
        Named skip;
        // With every at 0 the index would never move on, so the loop is not entered at all. With 2
        // it names entries 0, 2, 4 and so on.
        for (size_t i = 0; c.every && i < list.size(); i += static_cast<size_t>(c.every)) skip.names.push_back(list[i].Get());
        for (int q = 0; q < 100; ++q) {
            const Vector3 at{rng.Range(-9.0f, 9.0f), 0, rng.Range(-9.0f, 9.0f)};
            const float radius = rng.Range(0.0f, 3.0f);
            const int32_t mask = q % 3 == 0 ? (1 << 4) : -1;
            std::vector<MobController*> expected = Scan(at, radius, mask);
            // The expected answer is the full scan less the named mobs, which keeps the rest in
            // list order.
            std::erase_if(expected, [&](MobController* m) { return std::find(skip.names.begin(), skip.names.end(), m) != skip.names.end(); });
            std::vector<MobController*> found;
            skip.asked = 0;
            grid.OverlapSphere(at, radius, mask, found, &skip);
            ASSERT_EQ(found, expected) << "query " << q;
            // Only mobs near the sphere, active and on the mask's layers, are asked about.
            int near = 0;
            for (const auto& ref : list) {
                const Vector3 p = ref->transform().Position();
                // A generous flat reach: the question's radius, the largest sphere made above
                // (0.6), the drift the grid allows since its build, and a little for rounding. A
                // question of radius 1 may thus ask about mobs up to 1.61 plus kDrift away.
                const float dx = p.x - at.x, dz = p.z - at.z, reach = radius + 0.6f + MobGrid::kDrift + 0.01f;
                if (ref->gameObject().ActiveInHierarchy() && platform::LayerMask::Contains(mask, ref->gameObject().Layer()) &&
                    dx * dx + dz * dz <= reach * reach)
                    ++near;
            }
            // An upper limit only, since the grid may rule out a near mob before it asks the skip.
            ASSERT_LE(skip.asked, near) << "query " << q;
        }
    }
}

// A question with a skip tells a crowd apart by lives, activity and the skip before it looks at
// colliders: a change made after the build must reach its answers all the same, and the skip is
// never asked about a mob that is gone.
TEST_F(MobGridTest, ASkippingQuestionAfterAChangeSinceTheBuildAnswersAsAScanLessTheSkipped) {
    // Names every other mob listed at the start; remembers what it was asked about.
    struct Named final : MobSkip {
        std::vector<const MobController*> names;
        // Keeps addresses, some of which may belong to mobs destroyed later, so they are for
        // comparing only.
        mutable std::vector<const MobController*> asked;
        bool Skip(const MobController& mob) const override {
            asked.push_back(&mob);
            return std::find(names.begin(), names.end(), &mob) != names.end();
        }
    };
    struct Case {
        const char* name;
        std::function<void(MobController& mob)> change;
        bool gone;  // the mob's object is destroyed: never to be asked about
    };
    const Case cases[] = {
        {"stepped", [](MobController& m) { m.transform().SetPosition(m.transform().Position() + Vector3{0.3f, 0, -0.2f}); }, false},
        {"deactivated", [](MobController& m) { m.gameObject().SetActive(false); }, false},
        {"its collider disabled", [](MobController& m) { m.Collider()->SetEnabled(false); }, false},
        {"put on another layer", [](MobController& m) { m.gameObject().SetLayer(4); }, false},
        {"destroyed", [](MobController& m) { platform::Engine::DestroyImmediate(&m.gameObject()); }, true},
        {"its collider destroyed",
         [](MobController& m) {
             platform::Engine::Destroy(m.Collider());
             platform::Engine::Step(1.0 / 60.0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        platform::GameObject* folder = Folder(nullptr, {30, 0, 30});
        platform::Random rng(31);
        for (int i = 0; i < 60; ++i) Add(Vector3{30, 0, 30} + Vector3{rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)}, 0.5f, 0, folder);
        Named skip;
        // Names the even entries. The changed ones go 1, 8, 15 and so on, so they are in turn not
        // named and named.
        for (size_t i = 0; i < list.size(); i += 2) skip.names.push_back(list[i].Get());
        grid.Rebuild(list);
        // Grows with each destroyed mob, so every later question is checked against all those gone
        // so far. No mob is added after this, so none of these addresses can come to mean a new
        // mob.
        std::vector<const MobController*> gone;
        // Mobs named and not named changed, each followed by questions about the crowd.
        for (size_t k = 1; k < list.size(); k += 7) {
            MobController* mob = list[k].Get();
            if (!mob) continue;
            if (c.gone) gone.push_back(mob);
            c.change(*mob);
            for (int q = 0; q < 8; ++q) {
                const Vector3 at = Vector3{30, 0, 30} + Vector3{rng.Range(-3.5f, 3.5f), 0, rng.Range(-3.5f, 3.5f)};
                const float radius = rng.Range(0.0f, 2.5f);
                // Mask 1 takes layer 0 alone. A mob put on layer 4 since the build must vanish
                // from these questions and still turn up in those with -1, unless the skip names
                // it.
                const int32_t mask = q % 3 == 0 ? 1 : -1;
                std::vector<MobController*> expected = Scan(at, radius, mask);
                std::erase_if(expected, [&](MobController* m) { return std::find(skip.names.begin(), skip.names.end(), m) != skip.names.end(); });
                std::vector<MobController*> found;
                skip.asked.clear();
                grid.OverlapSphere(at, radius, mask, found, &skip);
                ASSERT_EQ(found, expected) << "question " << q;
                for (const MobController* m : gone) ASSERT_EQ(std::count(skip.asked.begin(), skip.asked.end(), m), 0) << "question " << q;
            }
        }
    }
}

TEST_F(MobGridTest, AListInUseStaysAsItIsWhileANestedQuestionFillsItsOwn) {
    MobController* a = Add({0, 0, 0}, 0.5f);
    MobController* b = Add({20, 0, 0}, 0.5f);
    grid.Rebuild(list);
    MobBuffer outer;
    // Both buffers are in use at once, as when the handling of one answer asks another question.
    // The mobs stand 20 apart, so each question of radius 1 has one mob of its own and a mix-up
    // would show.
    grid.OverlapSphere({0, 0, 0}, 1, -1, outer.List());
    {
        MobBuffer inner;
        grid.OverlapSphere({20, 0, 0}, 1, -1, inner.List());
        EXPECT_EQ(inner.List(), std::vector<MobController*>{b});
        EXPECT_EQ(outer.List(), std::vector<MobController*>{a});
    }
    // The next list at the inner depth starts empty.
    MobBuffer next;
    // The inner buffer ended with a mob in its list, and nothing of it may show when a new buffer
    // is taken at that depth.
    EXPECT_TRUE(next.List().empty());
    EXPECT_EQ(outer.List(), std::vector<MobController*>{a});
}

}  // namespace
}  // namespace gatehold::test
