#include "battle/board/MobGrid.h"

#include <gtest/gtest.h>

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

class MobGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Reset();
        RegisterGameTypes();
    }
    void TearDown() override { platform::Engine::Reset(); }

    // A mob with a sphere of `radius` standing at `at`, on `layer`, listed last.
    MobController* Add(const Vector3& at, float radius, int layer = 0) {
        platform::GameObject* object = platform::GameObject::Create("Mob" + std::to_string(list.size()));
        object->SetLayer(layer);
        object->transform.SetPosition(at);
        object->AddComponent<platform::SphereCollider>([radius](platform::SphereCollider& c) { c.radius = radius; });
        auto* mob = object->AddComponent<MobController>();
        list.emplace_back(mob);
        return mob;
    }
    // What a scan of every listed mob finds, in list order.
    std::vector<MobController*> Scan(const Vector3& center, float radius, int32_t mask) const {
        std::vector<MobController*> out;
        for (const auto& ref : list) {
            MobController* mob = ref.Get();
            platform::Collider* c = mob ? mob->Collider() : nullptr;
            if (!c || !c->IsActiveAndEnabled() || !mob->gameObject().ActiveInHierarchy()) continue;
            if (!platform::LayerMask::Contains(mask, mob->gameObject().Layer())) continue;
            if (c->OverlapsSphere(center, radius)) out.push_back(mob);
        }
        return out;
    }
    std::vector<MobController*> Sphere(const Vector3& center, float radius, int32_t mask = -1) const {
        std::vector<MobController*> out;
        grid.OverlapSphere(center, radius, mask, out);
        return out;
    }

    std::vector<platform::Ref<MobController>> list;
    MobGrid grid;
};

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
        list.clear();
        platform::Random rng(3);
        for (int i = 0; i < c.mobs; ++i)
            Add({rng.Range(-c.spread, c.spread), rng.Range(-1.0f, 1.0f), c.spread > 0 ? rng.Range(-c.spread, c.spread) : 0},
                rng.Range(0.1f, 0.9f), i % 3 == 0 ? 4 : 0);
        grid.Rebuild(list);
        EXPECT_EQ(grid.Size(), list.size());
        for (int q = 0; q < 300; ++q) {
            // Every other centre on a cell border of the smallest side.
            Vector3 at{rng.Range(-c.spread - 2, c.spread + 2), 0, rng.Range(-c.spread - 2, c.spread + 2)};
            if (q % 2) at.x = MobGrid::kCell * static_cast<float>(static_cast<int>(at.x / MobGrid::kCell));
            const float radius = rng.Range(0.0f, q % 10 == 0 ? 30.0f : 3.0f);
            const int32_t mask = q % 4 == 0 ? (1 << 4) : -1;
            ASSERT_EQ(Sphere(at, radius, mask), Scan(at, radius, mask)) << "query " << q;
        }
    }
}

TEST_F(MobGridTest, AMobMovedAfterTheBuildIsFoundWhereItStandsNow) {
    MobController* walker = Add({0, 0, 0}, 0.5f);
    Add({10, 0, 0}, 0.5f);
    grid.Rebuild(list);
    // A step within the frame's drift: the build is not redone.
    walker->transform().SetPosition({0.4f, 0, 0});
    EXPECT_EQ(Sphere({1.2f, 0, 0}, 0.35f), std::vector<MobController*>{walker});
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
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), (std::vector<MobController*>{pooled, destroyed, colliderGone, left, stays}));
    pooled->gameObject().SetActive(false);
    platform::Engine::DestroyImmediate(&destroyed->gameObject());
    platform::Engine::DestroyImmediate(&colliderGone->gameObject());
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), (std::vector<MobController*>{left, stays}));
    // The list shrinks in the middle: the next build holds the mobs still listed, in the new order.
    std::erase_if(list, [&](const platform::Ref<MobController>& m) { return m.Raw() == left || m.Raw() == pooled || !m; });
    list.insert(list.begin(), platform::Ref<MobController>(left));
    grid.Rebuild(list);
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), (std::vector<MobController*>{left, stays}));
    std::erase_if(list, [left](const platform::Ref<MobController>& m) { return m.Raw() == left; });
    grid.Rebuild(list);
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), std::vector<MobController*>{stays});
    // Back from the pool and listed again.
    pooled->gameObject().SetActive(true);
    list.emplace_back(pooled);
    grid.Rebuild(list);
    EXPECT_EQ(Sphere({0.4f, 0, 0}, 1), (std::vector<MobController*>{stays, pooled}));
}

TEST_F(MobGridTest, ABoxQueryFindsWhatAScanFinds) {
    platform::Random rng(9);
    for (int i = 0; i < 200; ++i) Add({rng.Range(-20.0f, 20.0f), 0, rng.Range(-20.0f, 20.0f)}, rng.Range(0.1f, 0.6f));
    grid.Rebuild(list);
    for (int q = 0; q < 100; ++q) {
        const Vector3 at{rng.Range(-20.0f, 20.0f), 0, rng.Range(-20.0f, 20.0f)};
        const Vector3 half{rng.Range(0.1f, 3.0f), 1, rng.Range(0.1f, 3.0f)};
        const platform::Quaternion turn = platform::Quaternion::Euler({0, rng.Range(0.0f, 90.0f), 0});
        std::vector<MobController*> expected;
        for (const auto& ref : list)
            if (ref->Collider()->OverlapsBox(at, half, turn)) expected.push_back(ref.Get());
        std::vector<MobController*> found;
        grid.OverlapBox(at, half, turn, -1, found);
        ASSERT_EQ(found, expected) << "query " << q;
    }
}

TEST_F(MobGridTest, AListInUseStaysAsItIsWhileANestedQuestionFillsItsOwn) {
    MobController* a = Add({0, 0, 0}, 0.5f);
    MobController* b = Add({20, 0, 0}, 0.5f);
    grid.Rebuild(list);
    MobBuffer outer;
    grid.OverlapSphere({0, 0, 0}, 1, -1, outer.List());
    {
        MobBuffer inner;
        grid.OverlapSphere({20, 0, 0}, 1, -1, inner.List());
        EXPECT_EQ(inner.List(), std::vector<MobController*>{b});
        EXPECT_EQ(outer.List(), std::vector<MobController*>{a});
    }
    // The next list at the inner depth starts empty.
    MobBuffer next;
    EXPECT_TRUE(next.List().empty());
    EXPECT_EQ(outer.List(), std::vector<MobController*>{a});
}

}  // namespace
}  // namespace gatehold::test
