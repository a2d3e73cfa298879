/*
 * Builds small layouts from JSON text and checks that the operations named in a button's or
 * toggle's event list run on a component in the same tree. SetUp registers the component types and
 * the operations first, because the JSON refers to both by name. Most tests then go through
 * Screen(), which puts a counter on the root and the control on a child named Go. A press or a
 * value change drives the calls, and the counter's fields show which ran, in what order and with
 * what arguments.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UITypes.h"
#include "tests/platform/LogCapture.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;

// What a layout's buttons call here: typed operations that note what they were given.
struct Counter : Component {
    GATEHOLD_TYPE(Counter)
public:
    int total = 0;
    std::string label;
    bool flag = false;
    // Each operation appends its name and a semicolon, so one string comparison checks both the
    // order and the number of calls.
    std::string calls;

    void Add(int amount) {
        total += amount;
        calls += "Add;";
    }
    // Takes two arguments of different types, so a layout's list has to match position by
    // position: text first, then true or false.
    void Set(const std::string& text, bool on) {
        label = text;
        flag = on;
        calls += "Set;";
    }
};

// A counter of a derived type takes the operations of its base.
struct BigCounter : Counter {
    // No operation is registered for this type. A call on it works through those registered for
    // Counter.
    GATEHOLD_TYPE(BigCounter)
};

class LayoutCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUITypes();
        ComponentRegistry::Register<Counter>();
        ComponentRegistry::Register<BigCounter>();
        // The error for an unknown operation quotes these names as "Add, Set", so adding or
        // renaming one here changes the text that AWrongCallIsANamedErrorWhenTheLayoutLoads
        // expects.
        ComponentOperations::Register<Counter>("Add", &Counter::Add);
        ComponentOperations::Register<Counter>("Set", &Counter::Set);
    }
    // Builds a prefab of a counter root with one button whose entry is `button`.
    static GameObject* Screen(const std::string& button, const std::string& rootType = "Counter") {
        // `button` is pasted in as raw JSON and has to be one complete object, while `rootType` is
        // a bare name that gets its quotes here. Text that does not parse makes nlohmann::json
        // throw, which fails the test before a prefab exists.
        const nlohmann::json data = nlohmann::json::parse(R"({"name": "Screen", "components": [{"$type": ")" + rootType +
                                                          R"("}], "children": [{"name": "Go", "components": [)" + button +
                                                          "]}]}");
        // The builder keeps its own copy of the data, since it runs after the local variable may
        // be gone. The path is the same on every call, so a later registration has to replace the
        // earlier one: the table of wrong calls below depends on it.
        Resources::RegisterPrefab("UI/Screen", [data](GameObject& root) { FillObjectFromData(root, data, "Screen.json"); });
        return Resources::Instantiate("UI/Screen");
    }
};

TEST_F(LayoutCallTest, AClickRunsTheWiredOperationsInOrderWithTheirArguments) {
    GameObject* screen = Screen(R"({"$type": "Button", "onClick": [
        {"target": ".", "component": "Counter", "call": "Add", "args": [3]},
        {"target": ".", "component": "Counter", "call": "Set", "args": ["Shop", true]},
        {"target": ".", "component": "Counter", "call": "Add", "args": [-1]}]})");
    ASSERT_NE(screen, nullptr);
    auto* button = screen->Find("Go")->GetComponent<Button>();
    auto* counter = screen->GetComponent<Counter>();
    ASSERT_NE(button, nullptr);
    std::string order;
    // The listener takes a snapshot of the log at the moment it runs. Had it run before the
    // layout's calls, the snapshot would be empty.
    button->onClick.Add([&] { order = counter->calls; });
    button->Press();
    // 3 from the first Add and -1 from the last give 2, so negative arguments arrive intact.
    EXPECT_EQ(counter->total, 2);
    EXPECT_EQ(counter->label, "Shop");
    EXPECT_TRUE(counter->flag);
    EXPECT_EQ(order, "Add;Set;Add;") << "the layout's calls run before the code's listeners";

    // A press that got through here would add 3 - 1 again and leave 4.
    button->interactable = false;
    button->Press();
    EXPECT_EQ(counter->total, 2);
}

TEST_F(LayoutCallTest, ACallRunsOnAComponentDerivedFromTheNamedType) {
    // The entry names Counter while the root carries a BigCounter, so the lookup has to accept a
    // derived type.
    GameObject* screen =
        Screen(R"({"$type": "Button", "onClick": [{"target": ".", "component": "Counter", "call": "Add", "args": [4]}]})",
               "BigCounter");
    ASSERT_NE(screen, nullptr);
    screen->Find("Go")->GetComponent<Button>()->Press();
    EXPECT_EQ(screen->GetComponent<BigCounter>()->total, 4);
}

TEST_F(LayoutCallTest, AToggleRunsItsCallsWhenItsValueChanges) {
    GameObject* screen = Screen(
        R"({"$type": "Toggle", "onValueChanged": [{"target": ".", "component": "Counter", "call": "Add", "args": [1]}]})");
    ASSERT_NE(screen, nullptr);
    auto* toggle = screen->Find("Go")->GetComponent<Toggle>();
    // Off to on counts one, on to on changes nothing, and on to off counts another, which makes 2.
    // The sum relies on the toggle starting off.
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(screen->GetComponent<Counter>()->total, 2);
}

// Each mistake names the file, the object, the component entry and the member; the button is left
// out and the rest of the layout loads.
TEST_F(LayoutCallTest, AWrongCallIsANamedErrorWhenTheLayoutLoads) {
    struct Case {
        const char* call;
        const char* error;
    };
    // The first case spells out the whole place, from the file down to the member. The others give
    // just the end of the message, which is the part that differs between mistakes.
    const Case cases[] = {
        {R"({"target": ".", "component": "Counter", "call": "Sub", "args": [1]})",
         "Screen.json/Screen/Go.components[0](Button).onClick[0].call: Counter has no operation \"Sub\" (it has Add, Set)"},
        {R"({"target": ".", "component": "Nothing", "call": "Add"})",
         "onClick[0].component: \"Nothing\" has no operations a layout can call"},
        {R"({"target": ".", "component": "Counter", "call": "Add"})", "onClick[0].args: expected 1 argument, got 0"},
        {R"({"target": ".", "component": "Counter", "call": "Add", "args": ["three"]})",
         "onClick[0].args[0]: expected a whole number"},
        {R"({"target": ".", "component": "Counter", "call": "Set", "args": ["Shop", "yes"]})",
         "onClick[0].args[1]: expected true or false"},
        {R"({"target": ".", "component": "Counter", "call": "Add", "args": 3})", "onClick[0].args: expected a list of arguments"},
        {R"({"target": ".", "component": "Counter", "call": "Add", "args": [1], "when": "now"})", "onClick[0].when: unknown member"},
        {R"({"component": "Counter", "call": "Add", "args": [1]})", "onClick[0].target: missing"},
        {R"("Add")", "onClick[0]: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // A fresh capture per case keeps an error logged for one entry from satisfying the check
        // of the next.
        LogCapture log;
        GameObject* screen = Screen(std::string(R"({"$type": "Button", "onClick": [)") + c.call + "]}");
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        // Go itself is still found, so a bad entry costs the Button component and not the object
        // that held it.
        EXPECT_EQ(screen->Find("Go")->GetComponent<Button>(), nullptr);
        Engine::DestroyImmediate(screen);
    }
}

TEST_F(LayoutCallTest, ATargetWithoutTheComponentIsLoggedAndTheClickDoesNothingElse) {
    LogCapture log;
    // The target is the button's own object, which exists but has no Counter. Unlike a malformed
    // entry, this leaves the button in place with a call that has nothing to run on.
    GameObject* screen =
        Screen(R"({"$type": "Button", "onClick": [{"target": "Go", "component": "Counter", "call": "Add", "args": [1]}]})");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "onClick[0].target: 'Go' has no Counter"));
    auto* button = screen->Find("Go")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    bool clicked = false;
    button->onClick.Add([&] { clicked = true; });
    // Forgets the error from loading, so the one checked below must come from the press.
    log.Clear();
    button->Press();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(log.Has(LogLevel::Error, "the Counter that Add runs on is none"));
}

TEST_F(LayoutCallTest, ACopiedButtonCallsTheCopyOfItsTarget) {
    const nlohmann::json data = nlohmann::json::parse(R"({"name": "List", "children": [
        {"name": "Row", "components": [{"$type": "Counter"}], "children": [
            {"name": "Go", "components": [{"$type": "Button", "onClick": [
                {"target": "Row", "component": "Counter", "call": "Add", "args": [1]}]}]}]}]})");
    Resources::RegisterPrefab("UI/List", [data](GameObject& root) { FillObjectFromData(root, data, "List.json"); });
    GameObject* list = Resources::Instantiate("UI/List");
    ASSERT_NE(list, nullptr);
    GameObject* row = list->Find("Row");
    // Only the row is copied, and the target path "Row" was written from the list's root, where it
    // names the original. The copied button must therefore follow its target into the copy instead
    // of keeping the old object.
    GameObject* copy = Resources::Instantiate(row, list, false);
    ASSERT_NE(copy, nullptr);
    copy->Find("Go")->GetComponent<Button>()->Press();
    EXPECT_EQ(copy->GetComponent<Counter>()->total, 1);
    EXPECT_EQ(row->GetComponent<Counter>()->total, 0);
    // Pressing the original afterwards shows that copying did not redirect its own call.
    row->Find("Go")->GetComponent<Button>()->Press();
    EXPECT_EQ(row->GetComponent<Counter>()->total, 1);
}

}  // namespace
}  // namespace gatehold::platform
