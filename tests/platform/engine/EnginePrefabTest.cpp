/*
 * Checks how prefabs registered in code or described by JSON are turned into templates and clones.
 * A template is built on the first load, kept in the engine's template scene and never run, while
 * a clone joins the active scene and gets its callbacks. The fixture points the resource root at a
 * temporary folder and registers one component and one code-built prefab before each test. The
 * tests then compare callback counters and a shared factory-run counter to tell a reused template
 * from a fresh build.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
using test::TempFolder;
constexpr double kFrame = 1.0 / 60.0;

struct Bullet : Component {
    GATEHOLD_TYPE(Bullet)
public:
    // The default of 1 differs from the values set by the factory (7) and the JSON files (3 and
    // 2), so a passing check shows that the configured value really arrived.
    int damage = 1;
    int created = 0, started = 0;

    // Exposes only damage, under the same name as the key in the prefab JSON; the two counters are
    // left out because they record callbacks and are not data.
    template <class V>
    void Visit(V& v) {
        v("damage", damage);
    }

protected:
    void OnCreated() override { ++created; }
    void Start() override { ++started; }
};

// Counts factory runs across the whole test, for templates and clones alike.
int builds = 0;

// Zeroes the counter so each test counts from its own registration. The tree holds two Bullets,
// the root with damage 7 and the Trail child with the default, so counts and callbacks can be
// checked below the root too.
void RegisterBullet() {
    builds = 0;
    Resources::RegisterPrefab("Battle/Bullet", [](GameObject& root) {
        ++builds;
        root.AddComponent<Bullet>([](Bullet& b) { b.damage = 7; });
        auto* trail = GameObject::Create("Trail", &root);
        trail->AddComponent<Bullet>();
        trail->transform.SetLocalPosition({0, -1, 0});
    });
}

class EnginePrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetConfigRoot(config_.Path().string());
        ComponentRegistry::Register<Bullet>();
        RegisterBullet();
    }
    // Maps a prefab path to its file, so "UI/Cell" becomes Prefabs/UI/Cell.json under the config
    // root. The folders must be created first because ofstream does not make them, and the
    // temporary stream closes at the end of its statement, so the JSON is on disk before a test
    // loads it.
    void WritePrefab(const std::string& path, const std::string& json) {
        auto file = config_ / ("Prefabs/" + path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    TempFolder config_;
};

TEST_F(EnginePrefabTest, ATemplateIsBuiltOnceAndNeverRuns) {
    EXPECT_TRUE(Resources::HasPrefab("Battle/Bullet"));
    GameObject* prefab = Resources::LoadPrefab("Battle/Bullet");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(Resources::LoadPrefab("Battle/Bullet"), prefab);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(prefab->Name(), "Bullet");
    EXPECT_EQ(prefab->PrefabPath(), "Battle/Bullet");
    EXPECT_EQ(prefab->GetScene(), Engine::TemplateScene());
    EXPECT_FALSE(prefab->ActiveInHierarchy());
    // Several frames are stepped so that a template wrongly treated as live would have had the
    // chance to run its callbacks.
    Engine::StepFrames(3, kFrame);
    EXPECT_EQ(prefab->GetComponent<Bullet>()->created, 0);
    EXPECT_EQ(prefab->GetComponent<Bullet>()->started, 0);
    EXPECT_TRUE(Engine::FindObjectsOfType<Bullet>().empty());
    EXPECT_EQ(Engine::ActiveScene()->RootCount(), 0u);
    EXPECT_EQ(Resources::LoadPrefab("Battle/Nothing"), nullptr);
    EXPECT_FALSE(Resources::HasPrefab("Battle/Nothing"));
}

TEST_F(EnginePrefabTest, InstantiateBuildsAFreshTreeThatRunsAsItJoinsTheScene) {
    GameObject* prefab = Resources::LoadPrefab("Battle/Bullet");
    GameObject* clone = Resources::Instantiate("Battle/Bullet");
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, prefab);
    EXPECT_EQ(clone->Name(), "Bullet(Clone)");
    EXPECT_EQ(clone->GetScene(), Engine::ActiveScene());
    EXPECT_EQ(clone->PrefabSource(), prefab);
    auto* bullet = clone->GetComponent<Bullet>();
    EXPECT_EQ(bullet->damage, 7);
    EXPECT_EQ(bullet->created, 1);
    GameObject* trail = clone->Find("Trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_NE(trail, prefab->Find("Trail"));
    EXPECT_EQ(trail->GetComponent<Bullet>()->created, 1);
    Engine::Step(kFrame);
    EXPECT_EQ(bullet->started, 1);

    // A clone of a clone comes from the same prefab, not from the clone's current state.
    bullet->damage = 99;
    // Cloning a clone runs the factory again, so the 99 set above is not carried over, but the
    // name does build on the clone's own.
    GameObject* second = Resources::Instantiate(clone);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Bullet(Clone)(Clone)");
    EXPECT_EQ(second->PrefabSource(), prefab);
    EXPECT_EQ(second->PrefabPath(), "Battle/Bullet");
    EXPECT_EQ(second->GetComponent<Bullet>()->damage, 7);
    // One run for the template and one for each of the two Instantiate calls.
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(prefab->GetComponent<Bullet>()->created, 0);
    // Two clones with two Bullets each; the template's own pair is not found.
    EXPECT_EQ(Engine::FindObjectsOfType<Bullet>().size(), 4u);
}

TEST_F(EnginePrefabTest, InstantiateUnderAParentFollowsTheParentsActivity) {
    auto* parent = GameObject::Create("Pool");
    parent->transform.SetPosition({10, 0, 0});
    parent->SetActive(false);
    GameObject* clone = Resources::Instantiate("Battle/Bullet", parent);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), parent);
    // The inactive parent holds back OnCreated until it is activated below.
    EXPECT_EQ(clone->GetComponent<Bullet>()->created, 0);
    EXPECT_EQ(clone->transform.Position(), Vector3(10, 0, 0));
    parent->SetActive(true);
    EXPECT_EQ(clone->GetComponent<Bullet>()->created, 1);
}

TEST_F(EnginePrefabTest, ACloneStartsWhereItsOriginalIsInTheWorld) {
    auto* holder = GameObject::Create("Holder");
    holder->transform.SetPosition({5, 0, 0});
    GameObject* original = Resources::Instantiate("Battle/Bullet", holder);
    original->transform.SetLocalPosition({1, 1, 0});
    auto* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform.SetPosition({-3, 0, 0});

    GameObject* root = Resources::Instantiate(original);
    EXPECT_EQ(root->Parent(), nullptr);
    // With no parent given, the world position is kept: holder (5, 0, 0) plus local (1, 1, 0)
    // gives (6, 1, 0).
    EXPECT_EQ(root->transform.Position(), Vector3(6, 1, 0));
    // Passing true keeps the world position under the new parent; passing false keeps the local
    // one, so (-3, 0, 0) plus (1, 1, 0) gives (-2, 1, 0).
    GameObject* kept = Resources::Instantiate(original, elsewhere, true);
    EXPECT_EQ(kept->Parent(), elsewhere);
    EXPECT_EQ(kept->transform.Position(), Vector3(6, 1, 0));
    GameObject* local = Resources::Instantiate(original, elsewhere, false);
    EXPECT_EQ(local->transform.LocalPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(local->transform.Position(), Vector3(-2, 1, 0));
}

TEST_F(EnginePrefabTest, ADataPrefabBuildsFromItsFileAndClonesAreNamedAfterTheOriginal) {
    WritePrefab("UI/Cell", R"({"name": "Cell", "scale": [2, 2, 2],
        "components": [{"type": "Bullet", "damage": 3}],
        "children": [{"name": "Icon", "active": false, "components": [{"type": "Bullet"}]}]})");
    EXPECT_TRUE(Resources::HasPrefab("UI/Cell"));
    GameObject* clone = Resources::Instantiate("UI/Cell");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "Cell(Clone)");
    EXPECT_EQ(clone->GetComponent<Bullet>()->damage, 3);
    EXPECT_EQ(clone->transform.LocalScale(), Vector3(2, 2, 2));
    ASSERT_NE(clone->Find("Icon"), nullptr);
    EXPECT_FALSE(clone->Find("Icon")->ActiveSelf());
    EXPECT_EQ(clone->PrefabSource(), Resources::LoadPrefab("UI/Cell"));

    // The clone's name follows the original's current name, not the one in the prefab file.
    clone->SetName("Renamed");
    EXPECT_EQ(Resources::Instantiate(clone)->Name(), "Renamed(Clone)");
}

TEST_F(EnginePrefabTest, ABrokenEntryInAPrefabFileIsLoggedAndTheRestBuilds) {
    // The text value cannot fill the integer damage, so that whole component is dropped, while the
    // second Bullet and the child are still built.
    WritePrefab("UI/Broken", R"({"components": [{"type": "Bullet", "damage": "lots"}, {"type": "Bullet", "damage": 2}],
        "children": [{"name": "Kept"}]})");
    LogCapture log;
    GameObject* clone = Resources::Instantiate("UI/Broken");
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Prefabs/UI/Broken.json"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "damage"));
    ASSERT_EQ(clone->GetComponents<Bullet>().size(), 1u);
    EXPECT_EQ(clone->GetComponent<Bullet>()->damage, 2);
    EXPECT_NE(clone->Find("Kept"), nullptr);
}

TEST_F(EnginePrefabTest, WhatCannotBeInstantiatedIsLoggedAndGivesNone) {
    LogCapture log;
    // The cast selects the overload that takes an object rather than a path.
    EXPECT_EQ(Resources::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "none"));
    // Cleared between cases so an earlier message cannot satisfy the next check.
    log.Clear();
    EXPECT_EQ(Resources::Instantiate("No/Such"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "No/Such"));

    Resources::RegisterPrefab("Battle/Faulty", [](GameObject&) { throw std::runtime_error("factory broke"); });
    log.Clear();
    EXPECT_EQ(Resources::Instantiate("Battle/Faulty"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "factory broke"));
    // A factory that throws must leave no half-built root behind in either scene.
    EXPECT_EQ(Engine::TemplateScene()->RootCount(), 0u);
    EXPECT_EQ(Engine::ActiveScene()->RootCount(), 0u);
}

TEST_F(EnginePrefabTest, ADestroyedTemplateIsBuiltAgainOnDemand) {
    GameObject* prefab = Resources::LoadPrefab("Battle/Bullet");
    Engine::Destroy(prefab);
    // The step lets the destruction take effect before the prefab is loaded again.
    Engine::Step(kFrame);
    GameObject* again = Resources::LoadPrefab("Battle/Bullet");
    ASSERT_NE(again, nullptr);
    // The factory count proves the rebuild; comparing pointers would not, since a new object may
    // reuse the old address. It is read before Instantiate, which runs the factory once more.
    EXPECT_EQ(builds, 2);
    EXPECT_NE(Resources::Instantiate("Battle/Bullet"), nullptr);
}

}  // namespace
}  // namespace gatehold::platform
