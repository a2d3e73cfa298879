/*
 * Drives screens described by JSON strings through the view manager, the list container and UI
 * scripts. The fixture registers the layouts as prefabs and builds the UI root; a test then shows
 * a view, steps frames until it has settled, and reads the dump or runs a script. The cases cover
 * a list that is bound again with other lengths, a walk through buttons wired in the data, and the
 * errors of taps that cannot land.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/UiDump.h"
#include "app/UiScript.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/views/ViewManager.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/app/UiScriptRun.h"

namespace gatehold {
namespace {

using platform::GameObject;

// Two screens written only as layouts: their buttons are wired in the data, no code of theirs
// exists. "Home" leads to "Shelf"; the shelf opens the confirmation dialog, goes back, holds three
// cells of one name that each play their own sound, a label with a space in its name, an empty
// area nothing can be pressed on, and a scrolled list three rows high whose row is written inside
// the layout (no prefab is registered for it).
constexpr const char* kHome = R"({"name": "HomeView", "components": [
    {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"$type": "View", "name": "Home"}],
  "children": [
    {"name": "Shelf", "components": [
        {"$type": "RectTransform", "sizeDelta": [400, 120]},
        {"$type": "Image", "sprite": "UI/Common/ButtonGreen"},
        {"$type": "Button", "onClick": [{"target": ".", "component": "View", "call": "GoToView", "args": ["Shelf"]}]}]}]})";

// Paths in the data start at the layout's root, not at the object holding them: "." on a nested
// button reaches the root's View, and "Sound" and "List/Viewport/Content" are found from there
// too. Content is anchored and pivoted at its top edge, so a row's offset counts down from the
// top. The row's label is no raycast target, which leaves the press to the row's button.
constexpr const char* kShelf = R"({"name": "ShelfView", "components": [
    {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"$type": "View", "name": "Shelf"}],
  "children": [
    {"name": "Open Shop", "components": [
        {"$type": "RectTransform", "anchoredPosition": [-300, 800], "sizeDelta": [300, 120]},
        {"$type": "Image", "sprite": "UI/Common/ButtonGreen"},
        {"$type": "Button", "onClick": [{"target": ".", "component": "BaseView", "call": "ShowDialog", "args": ["Confirmation"]}]}]},
    {"name": "Back", "components": [
        {"$type": "RectTransform", "anchoredPosition": [300, 800], "sizeDelta": [300, 120]},
        {"$type": "Image", "sprite": "UI/Common/ButtonRed"},
        {"$type": "Button", "onClick": [{"target": ".", "component": "View", "call": "GoBack"}]}]},
    {"name": "Empty", "components": [{"$type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [300, 100]}]},
    {"name": "Cells", "components": [{"$type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [900, 120]}],
     "children": [
        {"name": "Cell", "components": [
            {"$type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [280, 120]},
            {"$type": "Image", "sprite": "UI/Cells/Back"},
            {"$type": "Button", "onClick": [{"target": "Sound", "component": "SfxPlayer", "call": "PlaySound", "args": ["first"]}]}]},
        {"name": "Cell", "components": [
            {"$type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [280, 120]},
            {"$type": "Image", "sprite": "UI/Cells/Back"},
            {"$type": "Button", "onClick": [{"target": "Sound", "component": "SfxPlayer", "call": "PlaySound", "args": ["second"]}]}]},
        {"name": "Cell", "components": [
            {"$type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [280, 120]},
            {"$type": "Image", "sprite": "UI/Cells/Back"},
            {"$type": "Button", "onClick": [{"target": "Sound", "component": "SfxPlayer", "call": "PlaySound", "args": ["third"]}]}]}]},
    {"name": "Price Tag", "components": [
        {"$type": "RectTransform", "anchoredPosition": [0, 250], "sizeDelta": [300, 100]},
        {"$type": "Text", "text": "80 coins"}]},
    {"name": "Sound", "components": [{"$type": "SfxPlayer"}]},
    {"name": "List", "components": [
        {"$type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [600, 300]},
        {"$type": "ScrollRect", "content": "List/Viewport/Content", "viewport": "List/Viewport", "horizontal": false}],
     "children": [
        {"name": "Viewport", "components": [
            {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"$type": "Mask"}],
         "children": [
            {"name": "Content", "components": [
                {"$type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000]}],
             "children": [
                {"name": "Row", "components": [
                    {"$type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]},
                    {"$type": "Image", "sprite": "UI/Cells/Row"},
                    {"$type": "Button"}],
                 "children": [{"name": "Label", "components": [{"$type": "Text", "text": "row", "raycastTarget": false}]}]}]}]}]}]})";

class UiLayoutTest : public test::UiScreenFixture {
protected:
    void SetUp() override {
        UiScreenFixture::SetUp();
        Layout("UI/Views/HomeView", kHome);
        Layout("UI/Views/ShelfView", kShelf);
        // The shipped layout is used here, so the script path Confirmation/Panel/No depends on the
        // names in that file.
        RegisterPrefabFile("UI/Dialogs/ConfirmationDialog", ShippedConfig() / "Prefabs/UI/Dialogs/ConfirmationDialog.json");
        BuildUiRoot();
    }
    static void Layout(const std::string& path, const char* json) {
        const nlohmann::json data = nlohmann::json::parse(json);
        const std::string where = path + ".json";
        // The callback runs after this method has returned, so it holds its own copies of the
        // parsed data and the path. Parsing happens once, before registration, so a malformed
        // layout fails in SetUp and not when the view is first shown.
        platform::Resources::RegisterPrefab(path, [data, where](GameObject& root) { platform::FillObjectFromData(root, data, where); });
    }
    static void Settle() {
        for (int i = 0; i < 30; ++i) Frame();
    }
    // The dump's lines of the list: its "List" line and the deeper ones after it.
    static std::string ListPart() {
        const std::string dump = app::UiDump::Dump();
        size_t at = dump.find("  List\n");
        // With no list found the whole dump is returned, so the failed comparison prints what was
        // on screen.
        if (at == std::string::npos) return dump;
        std::string part = "  List\n";
        for (at += part.size(); at < dump.size();) {
            const size_t end = dump.find('\n', at);
            const std::string line = dump.substr(at, end - at);
            // The list's own line is indented by two spaces and its descendants by at least four,
            // so the first line with less indentation belongs to the next element and ends the
            // part.
            if (line.rfind("    ", 0) != 0) break;
            part += line + "\n";
            at = end + 1;
        }
        return part;
    }
};

TEST_F(UiLayoutTest, AListWrittenOnlyInTheLayoutGrowsAndShrinksWithItsElements) {
    ASSERT_NE(views_->Show("Shelf"), nullptr);
    Settle();
    GameObject* content = views_->Registered("Shelf")->gameObject().Find("List/Viewport/Content");
    ASSERT_NE(content, nullptr);
    // Lives across the bind calls below, so each one changes the same list and does not start a
    // new one.
    UIListContainer<std::string, platform::Button> list;
    auto bind = [&](const std::vector<std::string>& names) {
        list.SetList(content, names, [](const std::string& name, platform::Button& row, int index) {
            row.gameObject().Find("Label")->GetComponent<platform::Text>()->text = name;
            // Rows are 100 high and stack downwards: index 0 lies at 0, index 2 at -200. The
            // layout has no component that would place them.
            platform::RectTransform::Of(row.gameObject()).SetAnchoredPosition({0, -100.0f * static_cast<float>(index)});
        });
        // One frame passes before the dump is read, so that the new rows are in place.
        Frame();
    };

    bind({"Sword", "Shield", "Bow"});
    // The row written in the layout serves as the first element and the others are clones of it.
    // Siblings that share a name get an index, so the two clones are [0] and [1] while the single
    // "Row" has none.
    EXPECT_EQ(ListPart(),
              "  List\n"
              "    Viewport\n"
              "      Content\n"
              "        Row: image \"UI/Cells/Row\", button\n"
              "          Label: text \"Sword\"\n"
              "        Row(Clone)[0]: image \"UI/Cells/Row\", button\n"
              "          Label: text \"Shield\"\n"
              "        Row(Clone)[1]: image \"UI/Cells/Row\", button\n"
              "          Label: text \"Bow\"\n");
    bind({"Axe"});
    // The first element stays on the layout's own row, which takes the new text, and the two
    // clones leave the dump.
    EXPECT_EQ(ListPart(),
              "  List\n"
              "    Viewport\n"
              "      Content\n"
              "        Row: image \"UI/Cells/Row\", button\n"
              "          Label: text \"Axe\"\n");
    // Rows four and five lie below the three-row viewport: the player does not see them.
    bind({"Axe", "Bow", "Cape", "Dagger", "Elixir"});
    // The viewport is 300 high, so the row at index 3 starts at -300, exactly on its lower edge.
    // It and the row after it are out of view and are named together on one line without their
    // labels.
    EXPECT_EQ(ListPart(),
              "  List\n"
              "    Viewport\n"
              "      Content\n"
              "        Row: image \"UI/Cells/Row\", button\n"
              "          Label: text \"Axe\"\n"
              "        Row(Clone)[0]: image \"UI/Cells/Row\", button\n"
              "          Label: text \"Bow\"\n"
              "        Row(Clone)[1]: image \"UI/Cells/Row\", button\n"
              "          Label: text \"Cape\"\n"
              "        (hidden by scroll) Row(Clone)[2], Row(Clone)[3]\n");
    // One original and four clones. Had the two clones of the first bind been left behind beside
    // four new ones, the count would be 7.
    EXPECT_EQ(content->ChildCount(), 5u);

    // A hidden row can be named, but a tap there lands on nothing: the mask clips it.
    test::ScriptRunner script;
    // The script advances time through this hook, so its waits step the same frames as the
    // fixture.
    script.context.stepFrame = [] { Frame(); };
    EXPECT_FALSE(script.Run("tap Shelf/List/Viewport/Content/Row(Clone)[3]"));
    // Only the start of the message is compared, because the coordinates of the press follow it.
    EXPECT_EQ(script.error.rfind("s.txt:1: nothing takes a press at the centre of Shelf/List/Viewport/Content/Row(Clone)[3]", 0), 0u)
        << script.error;
}

TEST_F(UiLayoutTest, LayoutButtonsOpenADialogAndGoBackAndScriptsReachEveryElement) {
    ASSERT_NE(views_->Show("Home"), nullptr);
    Settle();
    // Taken after the view has settled, so sounds played before the script do not appear in its
    // first dump.
    const size_t soundsBefore = platform::UISoundLibrary::Played().size();
    test::ScriptRunner script;
    script.context.stepFrame = [] { Frame(); };
    script.context.soundCursor = soundsBefore;
    // The half-second waits let a change of screen or dialog finish before the next tap. A bare
    // "Cell" means the first of that name, and a name with a space is quoted. The price tag has no
    // button, but its text takes the press, so the tap succeeds and does nothing.
    ASSERT_TRUE(script.Run("tap Home/Shelf\n"
                           "seconds 0.5\n"
                           "tap Shelf/Cells/Cell[2]\n"
                           "tap Shelf/Cells/Cell\n"
                           "tap Shelf/\"Price Tag\"\n"
                           "tap Shelf/\"Open Shop\"\n"
                           "seconds 0.5\n"
                           "dump\n"
                           "tap Confirmation/Panel/No\n"
                           "seconds 0.5\n"
                           "tap Shelf/Back\n"
                           "seconds 0.5\n"
                           "dump\n"))
        << script.error;
    ASSERT_EQ(script.context.dumps.size(), 2u);
    const std::string& withDialog = script.context.dumps[0];
    EXPECT_NE(withDialog.find("view Shelf (View) sorting 0\n"), std::string::npos) << withDialog;
    // The dump numbers the cells from 0 just as the script paths do, so an index read here can be
    // used in a tap.
    EXPECT_NE(withDialog.find("  Cells\n    Cell[0]: image \"UI/Cells/Back\", button\n    Cell[1]: image \"UI/Cells/Back\", button\n"
                              "    Cell[2]: image \"UI/Cells/Back\", button\n"),
              std::string::npos)
        << withDialog;
    EXPECT_NE(withDialog.find("  \"Price Tag\": text \"80 coins\"\n"), std::string::npos) << withDialog;
    // Sorting 1 puts the dialog above the shelf, which is still shown at sorting 0.
    EXPECT_NE(withDialog.find("dialog Confirmation (ConfirmationDialog) sorting 1"), std::string::npos) << withDialog;
    // The sounds come in the order of the taps: Cell[2] plays "third", then the bare Cell plays
    // "first". The line break right after them shows that no later tap before the dump added
    // another.
    EXPECT_NE(withDialog.find("sounds: \"third\" \"first\"\n"), std::string::npos) << withDialog;
    const std::string& back = script.context.dumps[1];
    // The match is anchored at the start of the dump, so Home has to be the first view listed
    // after going back.
    EXPECT_EQ(back.rfind("view Home (View) sorting 0\n  Shelf: image \"UI/Common/ButtonGreen\", button\n", 0), 0u) << back;
    // Searches the whole dump, so it fails if any part of the dialog is still shown after No was
    // tapped.
    EXPECT_EQ(back.find("Confirmation"), std::string::npos) << back;
}

TEST_F(UiLayoutTest, ATapThatNothingTakesStopsTheScriptAtItsLine) {
    ASSERT_NE(views_->Show("Shelf"), nullptr);
    Settle();
    test::ScriptRunner script;
    script.context.stepFrame = [] { Frame(); };
    EXPECT_FALSE(script.Run("frames 1\n"
                            "tap Shelf/Empty\n"));
    // The tap is the script's second line, hence ":2". Empty sits 600 above the centre of the
    // screen, so with the centre at (540, 960) its own centre is (540, 1560), y growing upwards.
    EXPECT_EQ(script.error, "s.txt:2: nothing takes a press at the centre of Shelf/Empty (540, 1560)");
    // A drag begins with a press, so it fails on the empty area just as a tap does. Each Run
    // counts its lines from 1 again.
    EXPECT_FALSE(script.Run("drag Shelf/Empty 10 0"));
    EXPECT_EQ(script.error.rfind("s.txt:1: nothing takes a press at the centre of Shelf/Empty", 0), 0u) << script.error;
    // An element past the last of its name is no element.
    EXPECT_FALSE(script.Run("tap Shelf/Cells/Cell[3]"));
    // The three cells have the indices 0 to 2. An index past them fails while the path is looked
    // up, before any press, and so gives a different message from the one for an element that
    // takes no press.
    EXPECT_EQ(script.error, "s.txt:1: no element at path Shelf/Cells/Cell[3]");
}

}  // namespace
}  // namespace gatehold
