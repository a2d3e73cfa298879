/*
 * Checks references that components hold to other objects and components, written in prefab JSON
 * as paths from the tree's root. Prefab() registers a tree under a path, Resources::Instantiate
 * builds it, and the test compares the resolved targets with what Find returns on the same tree.
 * Bad paths, null, wrong value types and targets set from code are covered too. Component types
 * must be registered before a prefab that names them is built, which SetUp does.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/platform/LogCapture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITypes.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;

// A panel that points at its parts, and reads them in its creation hook.
struct Holder : Component {
    GATEHOLD_TYPE(Holder)
public:
    ObjectRef<Text> title;
    ObjectRef<GameObject> panel;
    ObjectRef<GameObject> self;
    // Keeps this marker if the title is not resolved by the time the creation hook runs.
    std::string titleAtCreation = "(none)";

    // The names given here are the JSON keys of the component entry, so renaming one breaks the
    // layouts in the tests.
    template <class V>
    void Visit(V& v) {
        v("title", title);
        v("panel", panel);
        v("self", self);
    }

protected:
    void OnCreated() override {
        // Copies the text at creation, so a later look at the field tells whether both the
        // reference and the Text it points to were ready by then.
        if (title) titleAtCreation = title->text;
    }
};

// References inside records of a list: the reader builds each item aside and copies it in.
struct Slot {
    ObjectRef<GameObject> target;
    template <class V>
    void Visit(V& v) {
        v("target", target);
    }
};
struct SlotList : Component {
    GATEHOLD_TYPE(SlotList)
public:
    std::vector<Slot> slots;
    template <class V>
    void Visit(V& v) {
        v("slots", slots);
    }
};

class ObjectRefTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUITypes();
        ComponentRegistry::Register<Holder>();
        ComponentRegistry::Register<SlotList>();
    }
    static void Prefab(const std::string& path, const nlohmann::json& data) {
        // Data and path are captured by value because the builder outlives this call. The path
        // also serves as the source name given to FillObjectFromData.
        Resources::RegisterPrefab(path, [data, path](GameObject& root) { FillObjectFromData(root, data, path); });
    }
};

TEST_F(ObjectRefTest, PathsResolveAgainstTheTreesRootBeforeAnyHookRuns) {
    // The Holder sits on the root and points down at a child, so its hook can see "Hello" only if
    // the children are built and the paths resolved first. The path "." stands for the root
    // itself.
    Prefab("UI/Card", nlohmann::json::parse(R"({
        "name": "Card",
        "components": [{"type": "Holder", "title": "Panel/Title", "panel": "Panel", "self": "."}],
        "children": [{"name": "Panel", "children": [
            {"name": "Title", "components": [{"type": "Text", "text": "Hello"}]}]}]})"));
    GameObject* card = Resources::Instantiate("UI/Card");
    ASSERT_NE(card, nullptr);
    auto* holder = card->GetComponent<Holder>();
    ASSERT_TRUE(holder->title);
    // The path names an object, but a reference typed as Text yields the Text component on it.
    EXPECT_EQ(holder->title.Get(), card->Find("Panel/Title")->GetComponent<Text>());
    EXPECT_EQ(holder->panel.Get(), card->Find("Panel"));
    EXPECT_EQ(holder->self.Get(), card);
    EXPECT_EQ(holder->titleAtCreation, "Hello");
    // Every clone resolves to its own parts.
    GameObject* second = Resources::Instantiate("UI/Card");
    EXPECT_EQ(second->GetComponent<Holder>()->panel.Get(), second->Find("Panel"));
}

TEST_F(ObjectRefTest, ReferencesInsideAListOfRecordsResolveToo) {
    Prefab("UI/Slots", nlohmann::json::parse(R"({
        "name": "Slots",
        "components": [{"type": "SlotList", "slots": [{"target": "A"}, {"target": "B"}, {"target": null}]}],
        "children": [{"name": "A"}, {"name": "B"}]})"));
    GameObject* root = Resources::Instantiate("UI/Slots");
    ASSERT_NE(root, nullptr);
    const auto& slots = root->GetComponent<SlotList>()->slots;
    // The null entry still takes its place in the list, so there are three slots and the last has
    // no target.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].target.Get(), root->Find("A"));
    EXPECT_EQ(slots[1].target.Get(), root->Find("B"));
    EXPECT_EQ(slots[2].target.Get(), nullptr);
}

TEST_F(ObjectRefTest, APathThatNamesNothingIsLoggedAndLeavesNone) {
    LogCapture log;
    // An unknown path costs just the reference: the Holder stays, and the error quotes the path. A
    // null is a valid way to write no target.
    Prefab("UI/Broken", nlohmann::json::parse(R"({
        "name": "Broken",
        "components": [{"type": "Holder", "title": "Panel/Nope", "panel": null}],
        "children": [{"name": "Panel"}]})"));
    GameObject* object = Resources::Instantiate("UI/Broken");
    ASSERT_NE(object, nullptr);
    auto* holder = object->GetComponent<Holder>();
    EXPECT_FALSE(holder->title);
    EXPECT_FALSE(holder->panel);
    EXPECT_TRUE(log.Has(LogLevel::Error, "no object at path \"Panel/Nope\""));
}

TEST_F(ObjectRefTest, AReferenceToAnObjectWithoutTheComponentIsNone) {
    // Panel exists but carries no Text, so the typed reference has nothing to hold.
    Prefab("UI/Plain", nlohmann::json::parse(R"({
        "components": [{"type": "Holder", "title": "Panel"}], "children": [{"name": "Panel"}]})"));
    GameObject* object = Resources::Instantiate("UI/Plain");
    EXPECT_FALSE(object->GetComponent<Holder>()->title);
}

TEST_F(ObjectRefTest, AValueThatIsNotAPathRejectsTheComponentWithItsPlace) {
    LogCapture log;
    // A number is an error of type and not of lookup, so the whole Holder is dropped while its
    // object is still created.
    Prefab("UI/Typed", nlohmann::json::parse(R"({"components": [{"type": "Holder", "title": 5}]})"));
    GameObject* object = Resources::Instantiate("UI/Typed");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Holder>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "title: expected the path of an object"));
}

TEST_F(ObjectRefTest, CodeSetsTargetsDirectlyAndTheyGoWithTheirObject) {
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    ObjectRef<Text> ref;
    ref = label;
    EXPECT_EQ(ref.Get(), label);
    // A target set from code has no path behind it.
    EXPECT_TRUE(ref.Path().empty());
    // From here on `label` dangles and must not be used. The reference notices the loss itself and
    // turns false.
    Engine::DestroyImmediate(&label->gameObject());
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace gatehold::platform
