/*
 * Builds object trees from JSON layouts and copies live ones, both through Resources::Instantiate,
 * then checks what the result holds and what was logged. The fixture registers Cell with its
 * visited members and Opaque with a loader alone, so the tests have one component that can be
 * copied and one that cannot. Prefab stores a layout under a path; nothing is built until a test
 * instantiates that path. The recurring question is where a reference points: paths resolve from
 * the root of the layout they are written in, and copied references depend on whether their target
 * was copied too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITypes.h"
#include "tests/platform/LogCapture.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;

// A cell of a list: a label it points at inside itself, a panel outside it, and a member called
// "type" (which the first layouts used to name the component).
struct Cell : Component {
    GATEHOLD_TYPE(Cell)
public:
    std::string type = "plain";
    int count = 0;
    ObjectRef<Text> label;
    ObjectRef<GameObject> panel;
    std::vector<ObjectRef<GameObject>> marks;
    // Not visited, so it is no part of the stored state: a copy counts only its own OnCreated
    // call.
    int created = 0;

    // Ties each JSON key to its member. A member left out here is neither read from a layout nor
    // carried into a copy.
    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("count", count);
        v("label", label);
        v("panel", panel);
        v("marks", marks);
    }

protected:
    void OnCreated() override { ++created; }
};

// Registered for loading only: it cannot be written back, so a copy leaves it out.
struct Opaque : Component {
    GATEHOLD_TYPE(Opaque)
};

class EngineCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUITypes();
        ComponentRegistry::Register<Cell>();
        ComponentRegistry::Register(Opaque::kTypeName, [](GameObject& go, const nlohmann::json&, const std::string&) -> Component* {
            return go.AddComponent<Opaque>();
        });
    }
    static void Prefab(const std::string& path, const std::string& json) {
        const nlohmann::json data = nlohmann::json::parse(json);
        // Captures the parsed data and the path by value, because the builder runs at each later
        // Instantiate, when the arguments of this call are gone.
        Resources::RegisterPrefab(path, [data, path](GameObject& root) { FillObjectFromData(root, data, path); });
    }
};

// Paths start below the root, so the label is "List/Cell/Label" without "Screen". Label lies
// inside the cell and Panel outside it, which gives one reference that must move with a copy and
// one that must not; "marks" holds one of each.
constexpr const char* kList = R"({"name": "Screen", "children": [
    {"name": "Panel"},
    {"name": "List", "children": [
        {"name": "Cell", "components": [
            {"$type": "Cell", "type": "gold", "count": 2, "label": "List/Cell/Label", "panel": "Panel",
             "marks": ["List/Cell/Label", "Panel"]}],
         "children": [
            {"name": "Label", "components": [{"$type": "Text", "text": "First"}]},
            {"name": "Hidden", "active": false}]}]}]})";

// Changes the cell after it was built, copies it, and then copies the copy. Count 5 in the clone
// proves that the live object was read, as the layout says 2.
TEST_F(EngineCopyTest, ACellWrittenInsideALayoutClonesAsADeepCopyOfItsCurrentState) {
    Prefab("UI/Screen", kList);
    GameObject* screen = Resources::Instantiate("UI/Screen");
    ASSERT_NE(screen, nullptr);
    GameObject* cell = screen->Find("List/Cell");
    GameObject* panel = screen->Find("Panel");
    auto* original = cell->GetComponent<Cell>();
    ASSERT_EQ(original->type, "gold");
    original->count = 5;  // what it stores now, not what the layout said
    cell->transform.SetLocalPosition({0, -120, 0});

    GameObject* clone = Resources::Instantiate(cell, cell->Parent(), false);
    ASSERT_NE(clone, nullptr);
    // The clone gets a name of its own, so the paths through "List/Cell" used before still mean
    // the original.
    EXPECT_EQ(clone->Name(), "Cell(Clone)");
    EXPECT_EQ(clone->Parent(), cell->Parent());
    EXPECT_EQ(clone->transform.LocalPosition(), Vector3(0, -120, 0));
    auto* copy = clone->GetComponent<Cell>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->type, "gold");
    EXPECT_EQ(copy->count, 5);
    EXPECT_EQ(copy->created, 1);
    // References into the copied subtree point at the copies; the others keep their targets.
    ASSERT_NE(clone->Find("Label"), nullptr);
    EXPECT_EQ(copy->label.Get(), clone->Find("Label")->GetComponent<Text>());
    EXPECT_EQ(copy->label->text, "First");
    EXPECT_EQ(copy->panel.Get(), panel);
    ASSERT_EQ(copy->marks.size(), 2u);
    EXPECT_EQ(copy->marks[0].Get(), clone->Find("Label"));
    EXPECT_EQ(copy->marks[1].Get(), panel);
    ASSERT_NE(clone->Find("Hidden"), nullptr);
    EXPECT_FALSE(clone->Find("Hidden")->ActiveSelf());
    // The original is untouched.
    EXPECT_EQ(original->label.Get(), cell->Find("Label")->GetComponent<Text>());
    // The original and one clone; the copy was added beside the cell and replaced nothing.
    EXPECT_EQ(screen->Find("List")->ChildCount(), 2u);

    // A copy of the copy copies again.
    GameObject* second = Resources::Instantiate(clone, clone->Parent(), false);
    ASSERT_NE(second, nullptr);
    // The label has to move along again, into the second clone, and not stay on the first clone's
    // Label.
    EXPECT_EQ(second->GetComponent<Cell>()->label.Get(), second->Find("Label")->GetComponent<Text>());
}

// A component without a writer costs only itself: the copy is still made, with its Text, and the
// loss is logged as an error.
TEST_F(EngineCopyTest, ACopyKeepsEnabledFlagsAndLeavesOutWhatCannotBeWrittenBack) {
    GameObject* original = GameObject::Create("Plain");
    original->AddComponent<Text>()->SetEnabled(false);
    original->AddComponent<Opaque>();
    // In place before the copy is made, since that is when the error is logged.
    LogCapture log;
    GameObject* clone = Resources::Instantiate(original);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->GetComponent<Text>(), nullptr);
    EXPECT_FALSE(clone->GetComponent<Text>()->Enabled());
    EXPECT_EQ(clone->GetComponent<Opaque>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "cannot copy a Opaque"));
}

// An entry with "prefab" builds that prefab and then adds its own name, position, components and
// children. "First" therefore has two Cells: the one from the badge comes first, then the one from
// the shelf with count 4.
TEST_F(EngineCopyTest, ALayoutChildMayNameAPrefabThatIsBuiltInItsPlace) {
    Prefab("UI/Badge", R"({"name": "Badge", "components": [{"$type": "Cell", "label": "Text"}],
        "children": [{"name": "Text", "components": [{"$type": "Text", "text": "New"}]}]})");
    Prefab("UI/Shelf", R"({"name": "Shelf", "children": [
        {"prefab": "UI/Badge", "name": "First", "position": [0, 50, 0],
         "components": [{"$type": "Cell", "panel": "First/Text", "count": 4}],
         "children": [{"name": "Extra"}]},
        {"prefab": "UI/Badge"}]})");
    GameObject* shelf = Resources::Instantiate("UI/Shelf");
    ASSERT_NE(shelf, nullptr);
    GameObject* first = shelf->Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform.LocalPosition(), Vector3(0, 50, 0));
    EXPECT_NE(first->Find("Extra"), nullptr);
    auto cells = first->GetComponents<Cell>();
    ASSERT_EQ(cells.size(), 2u);
    // The nested prefab's own paths start at its root; the shelf's start at the shelf.
    EXPECT_EQ(cells[0]->label.Get(), first->Find("Text")->GetComponent<Text>());
    // "First/Text" goes through the name the shelf gave the badge, so the path works only because
    // the object is already renamed when it is resolved.
    EXPECT_EQ(cells[1]->panel.Get(), first->Find("Text"));
    EXPECT_EQ(cells[1]->count, 4);
    EXPECT_NE(shelf->Find("Badge"), nullptr) << "a nested prefab without a name is named after it";
    EXPECT_TRUE(first->PrefabPath().empty()) << "a nested prefab belongs to the tree around it";
}

// Both failures drop the one child and keep the rest. UI/Loop is refused at its first nested
// mention, which leaves a root with no children instead of endless nesting; UI/Nowhere is skipped
// while its sibling "Kept" is still built.
TEST_F(EngineCopyTest, ANestedPrefabThatCannotBeBuiltIsLoggedAndLeftOut) {
    Prefab("UI/Loop", R"({"name": "Loop", "children": [{"prefab": "UI/Loop"}]})");
    Prefab("UI/Missing", R"({"name": "Missing", "children": [{"prefab": "UI/Nowhere"}, {"name": "Kept"}]})");
    LogCapture log;
    GameObject* loop = Resources::Instantiate("UI/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->ChildCount(), 0u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "UI/Loop/Loop.prefab: prefab \"UI/Loop\" would contain itself"));
    GameObject* missing = Resources::Instantiate("UI/Missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->ChildCount(), 1u);
    EXPECT_NE(missing->Find("Kept"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "UI/Missing/Missing.prefab: no prefab at \"UI/Nowhere\""));
}

// "$type" names the component, so a member called "type" is the component's own; an entry that
// names its type in "type" still reads.
TEST_F(EngineCopyTest, TheComponentsOwnNameCannotClashWithItsMembers) {
    Prefab("UI/Typed", R"({"components": [{"$type": "Cell", "type": "gold"}, {"type": "Cell", "count": 3}]})");
    LogCapture log;
    GameObject* typed = Resources::Instantiate("UI/Typed");
    ASSERT_NE(typed, nullptr);
    auto cells = typed->GetComponents<Cell>();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->type, "gold");
    // Here "type" was used up as the component's name, so the member of that name keeps its
    // default and does not become "Cell".
    EXPECT_EQ(cells[1]->type, "plain");
    EXPECT_EQ(cells[1]->count, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The first entry names no type at all, the second gives a number instead of a string. Each is
    // reported by its index in the array, and the object is built without them.
    Prefab("UI/Untyped", R"({"components": [{"count": 1}, {"$type": 7}]})");
    EXPECT_NE(Resources::Instantiate("UI/Untyped"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "components[0]: expected an object with a \"$type\""));
    EXPECT_TRUE(log.Has(LogLevel::Error, "components[1]: expected an object with a \"$type\""));
}

}  // namespace
}  // namespace gatehold::platform
