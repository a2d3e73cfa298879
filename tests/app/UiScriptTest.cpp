/*
 * Checks the line-based script language that drives the UI, from its text to the finished program.
 * The parse tests feed text to the parser alone and need no scene. The run tests show a view in a
 * test scene and pass scripts through the inherited `Run`, which parses and then executes against
 * one `context`; that context supplies the frames and receives the dumps and the quit flag. The
 * program tests write a script to a temporary file, start the whole program on it and judge the
 * exit code and printed output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "app/UiDump.h"
#include "app/UiPath.h"
#include "app/UiScript.h"
#include "tests/app/UiScriptRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/DelayedCall.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/ScrollRect.h"
#include "tests/presentation/UiTestScene.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;

TEST(UiScriptParseTest, BadLinesAreReportedWithTheirLineBeforeAnythingRuns) {
    const test::BadScript cases[] = {
        {"dump\n\n# fine\nbogus 1\n", "s.txt:4: unknown command \"bogus\""},
        {"frames\n", "s.txt:1: expected \"frames N\""},
        {"frames 1 2\n", "s.txt:1: expected \"frames N\""},
        {"frames -1\n", "s.txt:1: frames: expected a whole number of frames"},
        {"frames 1.5\n", "s.txt:1: frames: expected a whole number of frames"},
        {"frames 99999999999999999999\n", "s.txt:1: frames: expected a whole number of frames"},
        {"seconds abc\n", "s.txt:1: seconds: expected a number of seconds"},
        {"seconds nan\n", "s.txt:1: seconds: expected a number of seconds"},
        {"seconds 601\n", "s.txt:1: seconds: expected a number of seconds"},
        {"tap\n", "s.txt:1: expected \"tap PATH\""},
        {"drag A/B 10\n", "s.txt:1: expected \"drag PATH DX DY\""},
        {"drag A/B 10 up\n", "s.txt:1: drag: expected a distance in screen pixels, got up"},
        {"drag-to A/B\n", "s.txt:1: expected \"drag-to FROM TO\""},
        {"drag-to A/B C D\n", "s.txt:1: expected \"drag-to FROM TO\""},
        {"drag-to A//B C\n", "s.txt:1: path A//B: empty step at character 3"},
        {"drag-to A/B C/\n", "s.txt:1: path C/: empty step at character 3"},
        {"dump now\n", "s.txt:1: expected \"dump\""},
    };
    test::ExpectParseErrors(cases);
}

TEST(UiScriptParseTest, BlankLinesCommentsAndWindowsLineEndsAreSkipped) {
    std::vector<UiScriptLine> lines;
    std::string error;
    // The mixed line ends are deliberate: a carriage return left on a line would show up as part
    // of the last argument, as in `Main/Play` plus a stray character. Leading spaces and runs of
    // spaces between words must vanish too.
    ASSERT_TRUE(UiScript::Parse("# a comment\r\n\r\n   \n  frames   3  \r\ntap Main/Play\r\n", "s.txt", lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    // The number is the line's place in the text, not its index in `lines`: three skipped lines
    // come before `frames`, so the first entry is number 4.
    EXPECT_EQ(lines[0].number, 4);
    EXPECT_EQ(lines[0].command, "frames");
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"3"}));
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"Main/Play"}));
}

// Numbers are read in decimal only, and a path's form is checked with its line.
TEST(UiScriptParseTest, NumbersAreDecimalAndPathsAreWellFormed) {
    // Several of these are refused for their form and not their value: `1e2` would be 100, well
    // inside 0 to 600, and a general float reader would also take `0x10`, `.5` or `inf`. In the
    // path rows a closed quote or index must be followed by a slash or the end, which is why
    // `"A"B` and `Cells[2]x` fail. The unclosed quote is reported without a path in its message.
    const test::BadScript cases[] = {
        {"seconds 0x10\n", "s.txt:1: seconds: expected a number of seconds from 0 to 600, got 0x10"},
        {"seconds 1e2\n", "s.txt:1: seconds: expected a number of seconds"},
        {"seconds +5\n", "s.txt:1: seconds: expected a number of seconds"},
        {"seconds .5\n", "s.txt:1: seconds: expected a number of seconds"},
        {"seconds 5.\n", "s.txt:1: seconds: expected a number of seconds"},
        {"seconds inf\n", "s.txt:1: seconds: expected a number of seconds"},
        {"frames 0x10\n", "s.txt:1: frames: expected a whole number of frames"},
        {"frames 010e1\n", "s.txt:1: frames: expected a whole number of frames"},
        {"drag Main/A 0x10 0\n", "s.txt:1: drag: expected a distance in screen pixels, got 0x10"},
        {"tap Main/\n", "s.txt:1: path Main/: empty step at character 6"},
        {"tap Main//Play\n", "s.txt:1: path Main//Play: empty step at character 6"},
        {"tap /Main\n", "s.txt:1: path /Main: empty step at character 1"},
        {"tap Main/Cells[x]\n", "s.txt:1: path Main/Cells[x]: expected an index from 0 to 100000 in [ ] after Cells"},
        {"tap Main/Cells[-1]\n", "s.txt:1: path Main/Cells[-1]: expected an index"},
        {"tap Main/Cells[]\n", "s.txt:1: path Main/Cells[]: expected an index"},
        {"tap Main/Cells[2\n", "s.txt:1: path Main/Cells[2: expected an index"},
        {"tap Main/Cells[2]x\n", "s.txt:1: path Main/Cells[2]x: expected / after Cells"},
        {"tap Main/\"Buy\n", "s.txt:1: a quote is not closed"},
        {"drag Main/\"A\"B 1 1\n", "s.txt:1: path Main/\"A\"B: expected / after A"},
        {"tap Main/Bad]Name\n", "s.txt:1: path Main/Bad]Name: a name with \" or ] must be quoted as a whole"},
    };
    test::ExpectParseErrors(cases);
}

TEST(UiScriptParseTest, QuotedPartsOfAWordKeepTheirSpaces) {
    std::vector<UiScriptLine> lines;
    std::string error;
    // With the C++ escapes removed, the second line reads `drag "Main"/"A \"B\""[1] -10 0`. The
    // spaces inside quotes must not split the path, and the escaped quotes must not end it early.
    ASSERT_TRUE(UiScript::Parse("tap Main/\"Buy Button\"/Label\ndrag \"Main\"/\"A \\\"B\\\"\"[1] -10 0\n", "s.txt", lines, error))
        << error;
    ASSERT_EQ(lines.size(), 2u);
    // Script parsing only splits the words, so the arguments still hold their quotes and
    // backslashes. Removing them is the job of `UiPath::Parse`, which gets the raw word below.
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"Main/\"Buy Button\"/Label"}));
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"\"Main\"/\"A \\\"B\\\"\"[1]", "-10", "0"}));

    std::vector<app::UiPathStep> steps;
    ASSERT_TRUE(app::UiPath::Parse(lines[1].args[0], steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].name, "Main");
    // `indexed` separates a step with no index from one that names an index, so a plain `Main` can
    // be told apart from `Main[0]`.
    EXPECT_FALSE(steps[0].indexed);
    EXPECT_EQ(steps[1].name, "A \"B\"");
    EXPECT_EQ(steps[1].index, 1u);
    EXPECT_TRUE(steps[1].indexed);
    // The dump writes a name so that it reads back as the same step.
    EXPECT_EQ(app::UiPath::Step("A \"B\""), "\"A \\\"B\\\"\"");
    EXPECT_EQ(app::UiPath::Step("Plain(Clone)"), "Plain(Clone)");
    // In a dump line a colon follows the element's name, as in `Name: input`, and a name that
    // holds a colon itself is quoted. Parentheses, as in the row above, stay bare.
    EXPECT_EQ(app::UiPath::Step("a:b"), "\"a:b\"");
}

// Joins the test scene with the script runner, so `context` and `error` are plain members here and
// live as long as one test. A test may call `Run` several times against the same scene and
// context.
class UiScriptRunTest : public test::UiTestScene, protected test::ScriptRunner {
protected:
    // ::testing::Test has a Run of its own.
    using ScriptRunner::Run;

    // The prefab has to be registered before `Show` can find it by name. Frames asked for by a
    // script come from the `stepFrame` callback, and its fixed 1/60 s is what the frame counts in
    // the tests below are worked out from.
    void SetUp() override {
        UiTestScene::SetUp();
        ViewPrefab("Menu");
        Frames(1);
        views->Show("Menu");
        context.stepFrame = [] { platform::Engine::Step(1.0 / 60.0); };
    }
};

TEST_F(UiScriptRunTest, FramesAndSecondsStepWholeFrames) {
    const int64_t start = platform::Time::frameCount();
    ASSERT_TRUE(Run("frames 3\nseconds 0.5\nseconds 0\n")) << error;
    // `seconds 0.5` at 60 frames a second is 30 frames, and `seconds 0` adds none.
    EXPECT_EQ(platform::Time::frameCount() - start, 3 + 30);
}

TEST_F(UiScriptRunTest, APathThatMatchesNothingStopsTheScriptAtItsLine) {
    EXPECT_FALSE(Run("dump\ntap Menu/Nope\ndump\n"));
    EXPECT_EQ(error, "s.txt:2: no element at path Menu/Nope");
    // One dump proves both halves: the line before the failure ran and the line after it did not.
    EXPECT_EQ(context.dumps.size(), 1u);
    EXPECT_FALSE(Run("tap Shop/Buy\n"));
    // The first step of a path names a shown view or dialog. When that step is what fails, the
    // message says so; when a later step fails, as with `Menu/Nope`, there is no such addition.
    EXPECT_EQ(error, "s.txt:1: no element at path Shop/Buy (no shown view or dialog named \"Shop\")");
    // A hidden element cannot be tapped either.
    auto* hidden = Stretched("Hidden", &ViewNamed("Menu")->gameObject());
    // The object still exists under the menu, so the lookup can tell a hidden element from a
    // missing one and adds that to the message.
    hidden->SetActive(false);
    EXPECT_FALSE(Run("tap Menu/Hidden\n"));
    EXPECT_EQ(error, "s.txt:1: no element at path Menu/Hidden (it is hidden)");
}

TEST_F(UiScriptRunTest, QuitEndsTheScriptAndTheRestDoesNotRun) {
    // Quitting counts as success, so `Run` returns true, and the caller learns of it from
    // `context.quit`.
    ASSERT_TRUE(Run("dump\nquit\ndump\n")) << error;
    EXPECT_TRUE(context.quit);
    EXPECT_EQ(context.dumps.size(), 1u);
    EXPECT_EQ(context.dumps[0], "view Menu (ProbeView) sorting 0\n");
}

TEST_F(UiScriptRunTest, DragPressesAtTheElementsCentreAndMovesByTheGivenPixels) {
    auto* menu = &ViewNamed("Menu")->gameObject();
    auto* list = Stretched("List", menu);
    // The image gives the list a surface that the pointer can hit at its centre. Without something
    // that takes a press there, the drag would have nothing to start on.
    list->AddComponent<platform::Image>();
    auto* content = Stretched("Content", list);
    platform::RectTransform::Of(*content).SetSizeDelta({0, 2000});
    // Horizontal scrolling is off, so the 30 pixels of x have no effect. Unrestricted movement
    // keeps the content where the drag leaves it; a clamped list would pull it back inside its
    // bounds and the -250 could not be read off.
    auto* scroll = list->AddComponent<platform::ScrollRect>([&](platform::ScrollRect& s) {
        s.content = &platform::RectTransform::Of(*content);
        s.horizontal = false;
        s.movementType = platform::ScrollRect::MovementType::Unrestricted;
    });
    const int64_t start = platform::Time::frameCount();
    ASSERT_TRUE(Run("drag Menu/List 30 -250\n")) << error;
    EXPECT_NEAR(scroll->ContentPosition().y, -250, 1e-3);
    // With five steps this is six frames. Letting go adds no frame of its own.
    EXPECT_EQ(platform::Time::frameCount() - start, context.dragSteps + 1) << "a frame after the press and each move";
}

// Notes where a drag begins and ends, and the pointer coming onto its object.
struct DragNotes : platform::Component,
                   platform::IBeginDragHandler,
                   platform::IDragHandler,
                   platform::IEndDragHandler,
                   platform::IPointerEnterHandler {
    GATEHOLD_TYPE(DragNotes)
public:
    // Belongs to the test and must be set in the `AddComponent` initialiser, since `Note` uses it
    // without a null check.
    std::vector<std::string>* notes = nullptr;
    // Writes the event as a word and the pointer's position cut to whole pixels. The test's own
    // `at` cuts in the same way; rounding in just one of them would make equal positions read
    // differently.
    void Note(const std::string& what, const platform::PointerEventData& d) {
        notes->push_back(what + " " + std::to_string(static_cast<int>(d.position.x)) + "," +
                         std::to_string(static_cast<int>(d.position.y)));
    }
    void OnBeginDrag(platform::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(platform::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(platform::PointerEventData& d) override { Note("end", d); }
    void OnPointerEnter(platform::PointerEventData& d) override { Note("onto " + gameObject().Name(), d); }
};

TEST_F(UiScriptRunTest, DragToMovesFromOneElementsCentreOntoAnothersInStepsAndReleasesThere) {
    auto* menu = &ViewNamed("Menu")->gameObject();
    std::vector<std::string> notes;
    // Two boxes on one row: centres 500 units apart.
    const auto box = [&](const std::string& name, float x) {
        auto* object = Stretched(name, menu);
        auto& rect = platform::RectTransform::Of(*object);
        // `Stretched` leaves the anchors spread over the parent. Bringing both to the middle of
        // the left edge makes the position count from that edge and turns the size delta into the
        // full size, 80 by 80, instead of an addition to the parent's size.
        rect.SetAnchorMin({0, 0.5f});
        rect.SetAnchorMax({0, 0.5f});
        rect.SetAnchoredPosition({x, 0});
        rect.SetSizeDelta({80, 80});
        object->AddComponent<platform::Image>();
        object->AddComponent<DragNotes>([&notes](DragNotes& n) { n.notes = &notes; });
        return object;
    };
    box("Card", 140);
    platform::GameObject* slot = box("Slot", 640);
    // The card is the menu's first child because the view starts without children and the card is
    // made before the slot. Adding another child earlier would change what is measured here.
    const platform::Vector2 from = platform::RectTransform::Of(*menu->GetChild(0)).ScreenCenter();
    const platform::Vector2 to = platform::RectTransform::Of(*slot).ScreenCenter();
    const auto at = [](platform::Vector2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    };
    // The point after move `i`, an equal share of the way: `step(2)` lies 2/5 along, 200 of the
    // 500 units.
    const auto step = [&](int i) { return at(from + (to - from) * (static_cast<float>(i) / 5)); };
    const int64_t start = platform::Time::frameCount();
    // The divisor in `step` and the list of expected notes are both written for five moves, so a
    // changed default has to stop the test here.
    ASSERT_EQ(context.dragSteps, 5);
    ASSERT_TRUE(Run("drag-to Menu/Card Menu/Slot\n")) << error;
    EXPECT_EQ(platform::Time::frameCount() - start, context.dragSteps + 1) << "a frame after the press and each move";
    // The first move gives both the begin and a drag at the same point. The slot is entered only
    // on the last move: it spans 600 to 680, while the fourth move reaches 140 + 400 = 540.
    // Entering comes before the drag of that move, and the end repeats its position. A wider slot
    // or a shorter gap would change this order.
    EXPECT_EQ(notes, (std::vector<std::string>{"onto Card " + at(from), "begin " + step(1), "drag " + step(1),
                                               "drag " + step(2), "drag " + step(3), "drag " + step(4),
                                               "onto Slot " + at(to), "drag " + at(to), "end " + at(to)}));
    EXPECT_FALSE(platform::EventSystem::IsPressed());

    // A target nothing would take a press on is refused before anything is pressed.
    notes.clear();
    // Without `raycastTarget` the slot is still found by its path, but a press passes through it.
    // The empty notes at the end show that the card was not even entered, so both ends are checked
    // before the pointer moves.
    slot->GetComponent<platform::Image>()->raycastTarget = false;
    EXPECT_FALSE(Run("drag-to Menu/Card Menu/Slot\n"));
    EXPECT_EQ(error, "s.txt:1: nothing takes a press at the centre of Menu/Slot (" + UiDump::Number(to.x) + ", " + UiDump::Number(to.y) + ")");
    EXPECT_FALSE(Run("drag-to Menu/Card Menu/Gone\n"));
    EXPECT_EQ(error, "s.txt:1: no element at path Menu/Gone");
    EXPECT_TRUE(notes.empty());
}

TEST_F(UiScriptRunTest, NewCommandsJoinTheTable) {
    int calls = 0;
    // The two numbers bound the argument count, so `poke 1` and `poke 1 2` both parse. The handler
    // returns nothing on success; a returned text fails the script, and the runner puts the file
    // and line in front of it.
    UiScript::Register("poke", {1, 2, "poke X [Y]", [&](const UiScriptLine& l, UiScriptContext&) -> std::optional<std::string> {
                                    ++calls;
                                    if (l.args[0] == "bad") return "poke: bad";
                                    return std::nullopt;
                                }, {}});
    EXPECT_TRUE(Run("poke 1\npoke 1 2\n")) << error;
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Run("poke bad\n"));
    EXPECT_EQ(error, "s.txt:1: poke: bad");
}

TEST(UiScriptParseTest, TypeAndWaitForLinesAreCheckedBeforeAnythingRuns) {
    const test::BadScript cases[] = {
        {"type Menu/Name\n", "s.txt:1: expected \"type PATH TEXT\""},
        {"type Menu/Name Ada Lovelace\n", "s.txt:1: expected \"type PATH TEXT\""},
        {"type Menu/ Ada\n", "s.txt:1: path Menu/: empty step at character 6"},
        {"type Menu/Name \"Ada\"L\n", "s.txt:1: type: quote the whole text or none of it, got \"Ada\"L"},
        {"type Menu/Name Ada\"L x\"\n", "s.txt:1: type: quote the whole text or none of it"},
        {"type Menu/Name \"\\q\"\n", "s.txt:1: type: bad escape or UTF-8 in the quoted text"},
        {"type Menu/Name \"\\ud800\"\n", "s.txt:1: type: bad escape or UTF-8 in the quoted text"},
        {"type Menu/Name \"\xff\"\n", "s.txt:1: type: bad escape or UTF-8 in the quoted text"},
        {"type Menu/Name A\xC3\n", "s.txt:1: type: the text is not well-formed UTF-8"},
        {"wait-for\n", "s.txt:1: expected \"wait-for PATH [S]\""},
        {"wait-for Menu/A 1 2\n", "s.txt:1: expected \"wait-for PATH [S]\""},
        {"wait-for Menu//A\n", "s.txt:1: path Menu//A: empty step at character 6"},
        {"wait-for Menu/A 3601\n", "s.txt:1: wait-for: expected a number of seconds from 0 to 3600, got 3601"},
        {"wait-for Menu/A -1\n", "s.txt:1: wait-for: expected a number of seconds from 0 to 3600, got -1"},
        {"wait-for Menu/A 1e3\n", "s.txt:1: wait-for: expected a number of seconds"},
    };
    test::ExpectParseErrors(cases);
}

// A name form on the menu: a text input of at most five units over a plain label.
class UiScriptTypeTest : public UiScriptRunTest {
protected:
    // The base set-up must come first, because the input and the label are placed on the menu it
    // shows. `raised` records each change the input reports, so a test can tell a silent no-op
    // from a change.
    void SetUp() override {
        UiScriptRunTest::SetUp();
        auto* menu = &ViewNamed("Menu")->gameObject();
        input = Stretched("Name", menu)->AddComponent<platform::InputField>([](platform::InputField& f) {
            f.placeholder = "Your name";
            f.SetCharacterLimit(5);
        });
        input->onValueChanged.Add([this](const std::string& text) { raised.push_back(text); });
        Stretched("Title", menu)->AddComponent<platform::Text>()->text = "Who are you?";
    }
    platform::InputField* input = nullptr;
    std::vector<std::string> raised;
};

TEST_F(UiScriptTypeTest, TypingReplacesTheTextClippedToTheLimitAndRaisesTheChange) {
    // The second text unescapes to `A "B" C`, seven units. The limit of five keeps `A "B"`, and
    // the dump then escapes its quotes again.
    ASSERT_TRUE(Run("dump\ntype Menu/Name Ada\ndump\ntype Menu/Name \"A \\\"B\\\" C\"\ndump\n")) << error;
    EXPECT_EQ(context.dumps[0],
              "view Menu (ProbeView) sorting 0\n  Name: input \"\" placeholder \"Your name\"\n  Title: text \"Who are you?\"\n");
    EXPECT_NE(context.dumps[1].find("  Name: input \"Ada\"\n"), std::string::npos) << context.dumps[1];
    EXPECT_NE(context.dumps[2].find("  Name: input \"A \\\"B\\\"\"\n"), std::string::npos)
        << "five units of the escaped text, shown as a JSON string: " << context.dumps[2];
    // Listeners get the clipped text, once for each `type` line, and not the text as it was
    // written in the script.
    EXPECT_EQ(raised, (std::vector<std::string>{"Ada", "A \"B\""}));

    // The same text again changes nothing; an empty one brings the placeholder back.
    ASSERT_TRUE(Run("type Menu/Name \"A \\\"B\\\"\"\ntype Menu/Name \"\"\ndump\n")) << error;
    // Only the empty text adds an entry; typing what the field already holds raises nothing.
    EXPECT_EQ(raised, (std::vector<std::string>{"Ada", "A \"B\"", ""}));
    EXPECT_NE(context.dumps.back().find("  Name: input \"\" placeholder \"Your name\"\n"), std::string::npos);
}

TEST_F(UiScriptTypeTest, OnlyAShownInteractableInputTakesTyping) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"type Menu/Title Ada\n", "s.txt:1: the element at path Menu/Title is not a text input"},
        {"type Menu/Nope Ada\n", "s.txt:1: no element at path Menu/Nope"},
        {"type Shop/Name Ada\n", "s.txt:1: no element at path Shop/Name (no shown view or dialog named \"Shop\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_FALSE(Run(c.script));
        EXPECT_EQ(error, c.error);
    }
    input->interactable = false;
    EXPECT_FALSE(Run("dump\ntype Menu/Name Ada\n"));
    EXPECT_EQ(error, "s.txt:2: the text input at path Menu/Name is not interactable");
    EXPECT_NE(context.dumps.back().find("  Name: input \"\" placeholder \"Your name\" not interactable\n"), std::string::npos)
        << context.dumps.back();
    // Made interactable again first, so that the next failure can come only from the disabled
    // component.
    input->interactable = true;
    input->SetEnabled(false);
    EXPECT_FALSE(Run("type Menu/Name Ada\n"));
    EXPECT_EQ(error, "s.txt:1: the element at path Menu/Name is not a text input") << "a disabled input is none";
    // The component is still disabled here, yet the message speaks of the hidden element: the path
    // is resolved before the component on it is looked at.
    input->gameObject().SetActive(false);
    EXPECT_FALSE(Run("type Menu/Name Ada\n"));
    EXPECT_EQ(error, "s.txt:1: no element at path Menu/Name (it is hidden)");
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(input->Text(), "");
}

// Frames run until the element can be found as a tap finds it, and no longer.
TEST_F(UiScriptRunTest, WaitForRunsFramesUntilTheElementShowsOrTheTimeIsUp) {
    DialogPrefab("Confirm");
    auto* later = Stretched("Later", &ViewNamed("Menu")->gameObject());
    later->SetActive(false);
    // Both calls are counted from this point, as is `frames()`. The checks below therefore share
    // one timeline: 0, 20, 50, 50 and 90 frames. Adding a frame anywhere shifts all the later
    // ones.
    platform::DelayedCalls::AfterFrames(nullptr, 20, [this] { dialogs->Show("Confirm"); });
    platform::DelayedCalls::AfterFrames(nullptr, 90, [later] { later->SetActive(true); });
    auto frames = [start = platform::Time::frameCount()] { return platform::Time::frameCount() - start; };

    ASSERT_TRUE(Run("wait-for Menu\n")) << error;
    EXPECT_EQ(frames(), 0) << "shown already: no frame runs";
    // The limit of one second would allow 60 frames, but the wait ends as soon as the dialog shows
    // at frame 20.
    ASSERT_TRUE(Run("wait-for Confirm/Panel 1\n")) << error;
    EXPECT_EQ(frames(), 20);
    // Half a second is 30 frames, from 20 to 50, and the element appears only at 90, so the whole
    // wait is used up before it fails.
    EXPECT_FALSE(Run("wait-for Menu/Later 0.5\n"));
    EXPECT_EQ(error, "s.txt:1: Menu/Later did not show within 0.5 s");
    EXPECT_EQ(frames(), 20 + 30);
    EXPECT_FALSE(Run("dump\nwait-for Menu/Later 0\ndump\n"));
    EXPECT_EQ(error, "s.txt:2: Menu/Later did not show within 0 s");
    EXPECT_EQ(frames(), 50) << "a wait of 0 only looks";
    // By default it waits ten minutes: far longer than the rest of this wait.
    ASSERT_TRUE(Run("wait-for Menu/Later\n")) << error;
    // Only the 40 frames still missing are run, and they go by with the dialog open over the menu.
    EXPECT_EQ(frames(), 90);
}

TEST_F(UiScriptRunTest, NothingShownDumpsAsSuch) {
    views->HideCurrentView();
    EXPECT_EQ(UiDump::Dump(), "nothing shown\n");
    // Numbers are written with at most three decimals and without trailing zeros. A tiny negative
    // value becomes a plain `0`, never `-0`, so dumps do not differ by a meaningless sign.
    EXPECT_EQ(UiDump::Number(0.333333f), "0.333");
    EXPECT_EQ(UiDump::Number(1.0f), "1");
    EXPECT_EQ(UiDump::Number(-0.0001f), "0");
}

// Runs the program itself, so what these tests can see is its exit code and its two output
// streams.
class UiScriptProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the directory, which keeps different tests apart. It is
        // emptied before use too, as an aborted run may have left files behind.
        dir_ = fs::temp_directory_path() / ("gatehold-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Script(const std::string& text) {
        const fs::path file = dir_ / "script.txt";
        // Binary mode keeps the line ends as given on every platform. The stream is a temporary
        // that closes at the end of this statement, so the text is on disk before the program
        // starts. A second call in the same test overwrites the file.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    test::ProgramResult RunScript(const std::string& text) {
        // The time is fixed so that the result does not hang on the day the test runs. The data
        // directory lies inside `dir_`, so several runs in one test share it and it goes away with
        // the test.
        return test::Gatehold({"run", "--data", (dir_ / "data").string(), "--now", "2026-12-25T10:00:00Z", "--script", Script(text)});
    }
    fs::path dir_;
};

TEST_F(UiScriptProgramTest, DumpLinesOnTheRealBootPrintTheMainView) {
    auto r = RunScript("dump\nframes 10\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("script: dump (line 1)\nview Main (MainView) sorting 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("script: dump (line 3)\nview Main (MainView) sorting 0\n"), std::string::npos) << r.out;
    EXPECT_LT(r.out.find("run: booted"), r.out.find("script: dump (line 1)"));
    EXPECT_NE(r.out.find("script: done"), std::string::npos);
}

// Exit code 1 stands for a script that fails to parse or to run, and 2 for a script file that
// cannot be read.
TEST_F(UiScriptProgramTest, AScriptThatFailsStopsTheRunWithExitCodeOne) {
    auto bad = RunScript("dump\ntap Main/Nope\n");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("script.txt:2: no element at path Main/Nope"), std::string::npos) << bad.err;
    auto unknown = RunScript("dump\nfly away\n");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("script.txt:2: unknown command \"fly\""), std::string::npos) << unknown.err;
    // The first line is valid, but the whole script is parsed before the boot, so a bad second
    // line keeps even that dump from running.
    EXPECT_EQ(unknown.out.find("run: booted"), std::string::npos) << "checked before the boot";
    auto late = RunScript("wait-for Main/Nope 0.25\ndump\n");
    EXPECT_EQ(late.code, 1);
    EXPECT_NE(late.err.find("script.txt:1: Main/Nope did not show within 0.25 s"), std::string::npos) << late.err;
    EXPECT_EQ(late.out.find("script: dump"), std::string::npos) << "the rest of the script does not run";
    auto missing = test::Gatehold({"run", "--data", (dir_ / "data").string(), "--script", (dir_ / "none.txt").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos);
}

}  // namespace
}  // namespace gatehold::app
