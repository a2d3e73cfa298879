/*
 * Checks that clones of a prefab read from JSON files come out identical whether they are built
 * from the data or without reading it again. SetUp writes two prefabs to a temporary folder, with
 * Battle/Part nested inside Battle/Turret, and resets the counters. Places() turns a built tree
 * into JSON that does not depend on its instance numbers, so two clones can be compared with one
 * equality check. Probe::reads tells whether a clone read its JSON, and codeBuilds counts runs of
 * a prefab built by code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/JsonRange.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Resources.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
using test::TempFolder;

// A value that reads itself, counting its reads from JSON.
struct Probe {
    int value = 0;
    // Shared by all probes and kept between tests, so SetUp has to reset it. In these prefabs only
    // the turret's root Gun gives a "probe" value, so one build from the data adds exactly one.
    static inline int reads = 0;
    void ReadJson(const nlohmann::json& j, const std::string& where) {
        ++reads;
        ReadJsonValue(j, value, where);
    }
    nlohmann::json WriteJson() const { return value; }
};

struct Gun : Component {
    GATEHOLD_TYPE(Gun)
public:
    // The Gun on Extra gives no values, so these defaults are what its clones must show.
    int damage = 1;
    float range = 2.5f;
    std::vector<std::string> tags;
    Probe probe;
    ObjectRef<GameObject> muzzle;
    ObjectRef<Gun> partner;
    std::vector<ObjectRef<GameObject>> marks;
    // Worked out by the reading steps of the member list, not stored.
    int doubled = 0;
    int created = 0;

    template <class V>
    void Visit(V& v) {
        v("damage", damage);
        // Accepts a range from 0 to 100; the turret's 7.5 lies inside.
        VisitInRange(v, "range", range, 0.0f, 100.0f);
        v("tags", tags);
        v("probe", probe);
        v("muzzle", muzzle);
        v("partner", partner);
        v("marks", marks);
        // Runs for the JSON reader alone, and has to come after damage is visited: the turret's 2
        // gives 4. A clone made without reading JSON skips this line as written, yet must still
        // end up with the same value, which is why Describe records it.
        if constexpr (std::is_same_v<V, JsonReader>) doubled = damage * 2;
    }

protected:
    // Counts instead of setting a flag, so a hook that ran twice on one component would show as 2.
    void OnCreated() override { ++created; }
};

int codeBuilds = 0;

class PrefabPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prefab files are looked up under this root, in the Prefabs folder that Write fills.
        Resources::SetConfigRoot(config_.Path().string());
        ComponentRegistry::Register<Gun>();
        Probe::reads = 0;
        codeBuilds = 0;
        // The -0.0 is deliberate test data: it equals 0.0 in an ordinary comparison, so a copy
        // that lost the sign would pass unless the bits are compared.
        Write("Battle/Part", R"({"name": "Part", "components": [{"$type": "Gun", "damage": 4, "muzzle": "Tip"}],
            "children": [{"name": "Tip", "position": [0, -0.0, 1]}]})");
        // The mount is a prefab with more added over it: its own components and children are made
        // before the entry's, so the order things were made in is not the tree's order.
        Write("Battle/Turret", R"({"name": "Turret", "rotation": [0, 90, 0], "layer": 3,
            "components": [{"$type": "Gun", "damage": 2, "range": 7.5, "tags": ["a", "b"], "probe": 5,
                            "muzzle": "Barrel/Tip", "partner": "Mount", "marks": [".", "Mount", null]}],
            "children": [
                {"name": "Barrel", "active": false, "scale": [1, 2, 1], "children": [{"name": "Tip"}]},
                {"name": "Mount", "prefab": "Battle/Part", "position": [0.1, 0.2, -0.3],
                 "components": [{"$type": "Gun", "damage": 9, "partner": "."}],
                 "children": [{"name": "Extra", "components": [{"$type": "Gun"}]}]}]})");
    }
    void Write(const std::string& path, const std::string& json) {
        auto file = config_ / ("Prefabs/" + path + ".json");
        // An ofstream does not create missing folders, so this has to come first. The temporary
        // stream on the next line closes at the end of its statement, which leaves the file
        // complete before any prefab is loaded.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    // Walks up through the parents, giving "." for the root and "./Barrel/Tip" for a part. For an
    // object outside the tree the walk goes on to the top, so a reference that leaked into another
    // clone gets a different place.
    static std::string PathOf(const GameObject* object, const GameObject& root) {
        std::string path;
        for (const GameObject* o = object; o && o != &root; o = o->Parent()) path = "/" + o->Name() + path;
        return "." + path;
    }
    // Compares floats by their exact pattern: 0.0 gives "0" and -0.0 gives "2147483648". The
    // memcpy reads the bytes without breaking the aliasing rules.
    static std::string Bits(float v) {
        uint32_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return std::to_string(b);
    }
    // Everything a build gives a tree: names, flags, exact placement, each component's type,
    // stored values, worked-out value, references (as places in the tree), and the order every
    // object and component was made in, counted from the root.
    static nlohmann::json Describe(GameObject& root) {
        nlohmann::json out = nlohmann::json::array();
        root.ForEachInTree([&](GameObject& o) {
            const Transform& t = o.transform;
            // Instance numbers differ between clones, but their distance from the root's number
            // does not if things are made in the same order.
            nlohmann::json object = {{"path", PathOf(&o, root)},
                                     {"made", o.GetInstanceID() - root.GetInstanceID()},
                                     {"active", o.ActiveSelf()},
                                     {"layer", o.Layer()},
                                     {"placement",
                                      {Bits(t.LocalPosition().x), Bits(t.LocalPosition().y), Bits(t.LocalPosition().z),
                                       Bits(t.LocalRotation().x), Bits(t.LocalRotation().y), Bits(t.LocalRotation().z),
                                       Bits(t.LocalRotation().w), Bits(t.LocalScale().x), Bits(t.LocalScale().y),
                                       Bits(t.LocalScale().z)}}};
            for (auto& c : o.Components()) {
                // The registry's entry supplies both the writer and the list of references, so
                // every component type in a described tree has to be registered.
                const ComponentRegistry::Entry* entry = ComponentRegistry::Find(c->TypeName());
                nlohmann::json component = {{"made", c->GetInstanceID() - root.GetInstanceID()},
                                            {"enabled", c->Enabled()},
                                            {"values", entry->write(*c)}};
                // Visit does not pass this value on, so the written values lack it and it is added
                // by hand.
                if (auto* gun = dynamic_cast<Gun*>(c.get())) component["doubled"] = gun->doubled;
                std::vector<ObjectRefBase*> refs;
                entry->refs(*c, refs);
                for (ObjectRefBase* ref : refs) {
                    Object* target = ref->TargetObject();
                    // A reference can hold an object or a component. One with no target matches
                    // neither cast and is recorded as null, which keeps its position in the list.
                    if (auto* go = dynamic_cast<GameObject*>(target))
                        component["refs"].push_back(PathOf(go, root));
                    else if (auto* comp = dynamic_cast<Component*>(target))
                        component["refs"].push_back(PathOf(&comp->gameObject(), root) + "#" + std::to_string(comp->GetInstanceID()));
                    else
                        component["refs"].push_back(nullptr);
                }
                object["components"].push_back(component);
            }
            out.push_back(object);
        });
        return out;
    }
    // Component references name their target's instance: make that a place too.
    static nlohmann::json Places(GameObject& root) {
        // For example, with a root numbered 1000, "./Mount#1007" becomes "./Mount#7". The number
        // is needed because Mount carries two Guns that the path alone cannot tell apart. Objects
        // without components, and components without references, gain a null member from the
        // lookups here; iterating null does nothing, and both sides of a comparison get it alike.
        nlohmann::json d = Describe(root);
        const int32_t base = root.GetInstanceID();
        for (auto& object : d)
            for (auto& component : object["components"])
                for (auto& ref : component["refs"])
                    if (ref.is_string()) {
                        std::string s = ref.get<std::string>();
                        if (auto hash = s.find('#'); hash != std::string::npos)
                            ref = s.substr(0, hash) + "#" + std::to_string(std::stoi(s.substr(hash + 1)) - base);
                    }
        return d;
    }
    TempFolder config_;
};

TEST_F(PrefabPlanTest, ClonesAfterTheFirstAreTheDataBuildWithoutReadingAnyJson) {
    GameObject* first = Resources::Instantiate("Battle/Turret");
    ASSERT_NE(first, nullptr);
    const int readsAfterFirst = Probe::reads;
    EXPECT_EQ(readsAfterFirst, 2);  // the template and the first clone
    // The first clone was built by reading the data, so its description is the standard for the
    // later ones.
    const nlohmann::json expected = Places(*first);
    // Spot checks of what the description holds.
    auto* gun = first->GetComponent<Gun>();
    EXPECT_EQ(gun->muzzle.Get(), first->Find("Barrel/Tip"));
    EXPECT_EQ(gun->partner.Get(), first->Find("Mount")->GetComponent<Gun>());
    EXPECT_EQ(gun->doubled, 4);
    // Mount's first Gun comes from Battle/Part and its second from the turret's entry. The "." in
    // that entry leads to the turret's root, not to Mount.
    EXPECT_EQ(first->Find("Mount")->GetComponents<Gun>()[1]->partner.Get(), gun);
    EXPECT_TRUE(std::signbit(first->Find("Mount/Tip")->transform.LocalPosition().y));

    for (int i = 0; i < 3; ++i) {
        GameObject* clone = Resources::Instantiate("Battle/Turret");
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(Places(*clone), expected) << "clone " << i;
        // The description calls the root ".", so its name has to be checked separately.
        EXPECT_EQ(clone->Name(), "Turret(Clone)");
        EXPECT_EQ(clone->GetComponent<Gun>()->created, 1);
        EXPECT_EQ(clone->GetComponent<Gun>()->muzzle.Path(), "Barrel/Tip");
        EXPECT_EQ(clone->GetComponent<Gun>()->muzzle.Get(), clone->Find("Barrel/Tip"));
        EXPECT_FALSE(clone->Find("Barrel")->ActiveSelf());
    }
    // Three more clones and still two reads: none of them went back to the JSON.
    EXPECT_EQ(Probe::reads, readsAfterFirst);
}

TEST_F(PrefabPlanTest, ChangesToTheTemplateOrToEarlierClonesDoNotReachLaterClones) {
    GameObject* first = Resources::Instantiate("Battle/Turret");
    ASSERT_NE(first, nullptr);
    const nlohmann::json expected = Places(*first);
    auto* gun = first->GetComponent<Gun>();
    // The edits touch a plain value, a list, a reference, an active flag and a position, so any of
    // these shared between clones would show up below.
    gun->damage = 100;
    gun->tags.push_back("changed");
    gun->muzzle = first->Find("Mount");
    first->Find("Barrel")->SetActive(true);
    first->Find("Mount")->transform.SetLocalPosition({5, 5, 5});
    // This is the template itself, changed after the first clone was made.
    GameObject* prefab = Resources::LoadPrefab("Battle/Turret");
    prefab->GetComponent<Gun>()->damage = 50;
    prefab->GetComponent<Gun>()->tags.clear();

    GameObject* later = Resources::Instantiate("Battle/Turret");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(Places(*later), expected);
    // The file's 2, not the template's 50 or the first clone's 100.
    EXPECT_EQ(later->GetComponent<Gun>()->damage, 2);
    // A clone of a changed clone comes from the prefab as well.
    GameObject* ofClone = Resources::Instantiate(first);
    ASSERT_NE(ofClone, nullptr);
    EXPECT_EQ(Places(*ofClone), expected);
    // The first clone going away takes nothing from the clones made after it.
    Engine::DestroyImmediate(first);
    GameObject* afterGone = Resources::Instantiate("Battle/Turret");
    ASSERT_NE(afterGone, nullptr);
    EXPECT_EQ(Places(*afterGone), expected);
}

TEST_F(PrefabPlanTest, RegisteringAgainBuildsFromTheNewRegistrations) {
    ASSERT_NE(Resources::Instantiate("Battle/Turret"), nullptr);
    ASSERT_NE(Resources::Instantiate("Battle/Turret"), nullptr);
    // Two reads so far, from the template and the first clone; the second clone added none.
    const int planned = Probe::reads;

    // A type registered again: the next clone is built from the data again, then planned anew.
    ComponentRegistry::Register<Gun>();
    GameObject* rebuilt = Resources::Instantiate("Battle/Turret");
    ASSERT_NE(rebuilt, nullptr);
    // One more read and not two, so the clone is built from the data again while the template is
    // not. The clone after it adds nothing.
    EXPECT_EQ(Probe::reads, planned + 1);
    const nlohmann::json expected = Places(*rebuilt);
    GameObject* again = Resources::Instantiate("Battle/Turret");
    EXPECT_EQ(Places(*again), expected);
    EXPECT_EQ(Probe::reads, planned + 1);

    // A prefab registered by code over one that others hold: they take the new one.
    Resources::RegisterPrefab("Battle/Part", [](GameObject& root) {
        ++codeBuilds;
        root.AddComponent<Gun>([](Gun& g) { g.damage = 77; });
    });
    for (int i = 1; i <= 2; ++i) {
        GameObject* clone = Resources::Instantiate("Battle/Turret");
        ASSERT_NE(clone, nullptr);
        // The prefab's Gun is made before the entry's, so this finds the 77 and not the 9 that the
        // turret adds. Tip belonged to the replaced file, so it is gone.
        EXPECT_EQ(clone->Find("Mount")->GetComponent<Gun>()->damage, 77);
        EXPECT_EQ(clone->Find("Mount/Tip"), nullptr);
    }
    // Code may build something different each time: it runs for every clone.
    EXPECT_EQ(codeBuilds, 2);
}

TEST_F(PrefabPlanTest, APrefabWhoseBuildLogsLogsForEveryClone) {
    // The first Gun has a damage of the wrong type and is dropped. The second is valid but for its
    // path, so it stays with no muzzle, which leaves one Gun per clone.
    Write("Battle/Broken", R"({"components": [{"$type": "Gun", "damage": "lots"}, {"$type": "Gun", "muzzle": "Nowhere"}]})");
    LogCapture log;
    for (int i = 1; i <= 3; ++i) {
        // Without this, the errors of the first clone would satisfy the checks for the later ones.
        log.Clear();
        GameObject* clone = Resources::Instantiate("Battle/Broken");
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(log.Has(LogLevel::Error, "damage")) << i;
        EXPECT_TRUE(log.Has(LogLevel::Error, "Nowhere")) << i;
        ASSERT_EQ(clone->GetComponents<Gun>().size(), 1u);
        EXPECT_EQ(clone->GetComponent<Gun>()->muzzle.Get(), nullptr);
    }
}

}  // namespace
}  // namespace gatehold::platform
