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
#include "platform/ui/Image.h"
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
        {"dump now\n", "s.txt:1: expected \"dump\""},
    };
    test::ExpectParseErrors(cases);
}

TEST(UiScriptParseTest, BlankLinesCommentsAndWindowsLineEndsAreSkipped) {
    std::vector<UiScriptLine> lines;
    std::string error;
    ASSERT_TRUE(UiScript::Parse("# a comment\r\n\r\n   \n  frames   3  \r\ntap Main/Play\r\n", "s.txt", lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 4);
    EXPECT_EQ(lines[0].command, "frames");
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"3"}));
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"Main/Play"}));
}

// Numbers are read in decimal only, and a path's form is checked with its line.
TEST(UiScriptParseTest, NumbersAreDecimalAndPathsAreWellFormed) {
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
    ASSERT_TRUE(UiScript::Parse("tap Main/\"Buy Button\"/Label\ndrag \"Main\"/\"A \\\"B\\\"\"[1] -10 0\n", "s.txt", lines, error))
        << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"Main/\"Buy Button\"/Label"}));
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"\"Main\"/\"A \\\"B\\\"\"[1]", "-10", "0"}));

    std::vector<app::UiPathStep> steps;
    ASSERT_TRUE(app::UiPath::Parse(lines[1].args[0], steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].name, "Main");
    EXPECT_FALSE(steps[0].indexed);
    EXPECT_EQ(steps[1].name, "A \"B\"");
    EXPECT_EQ(steps[1].index, 1u);
    EXPECT_TRUE(steps[1].indexed);
    // The dump writes a name so that it reads back as the same step.
    EXPECT_EQ(app::UiPath::Step("A \"B\""), "\"A \\\"B\\\"\"");
    EXPECT_EQ(app::UiPath::Step("Plain(Clone)"), "Plain(Clone)");
    EXPECT_EQ(app::UiPath::Step("a:b"), "\"a:b\"");
}

class UiScriptRunTest : public test::UiTestScene, protected test::ScriptRunner {
protected:
    // ::testing::Test has a Run of its own.
    using ScriptRunner::Run;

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
    EXPECT_EQ(platform::Time::frameCount() - start, 3 + 30);
}

TEST_F(UiScriptRunTest, APathThatMatchesNothingStopsTheScriptAtItsLine) {
    EXPECT_FALSE(Run("dump\ntap Menu/Nope\ndump\n"));
    EXPECT_EQ(error, "s.txt:2: no element at path Menu/Nope");
    EXPECT_EQ(context.dumps.size(), 1u);
    EXPECT_FALSE(Run("tap Shop/Buy\n"));
    EXPECT_EQ(error, "s.txt:1: no element at path Shop/Buy (no shown view or dialog named \"Shop\")");
    // A hidden element cannot be tapped either.
    auto* hidden = Stretched("Hidden", &ViewNamed("Menu")->gameObject());
    hidden->SetActive(false);
    EXPECT_FALSE(Run("tap Menu/Hidden\n"));
    EXPECT_EQ(error, "s.txt:1: no element at path Menu/Hidden (it is hidden)");
}

TEST_F(UiScriptRunTest, QuitEndsTheScriptAndTheRestDoesNotRun) {
    ASSERT_TRUE(Run("dump\nquit\ndump\n")) << error;
    EXPECT_TRUE(context.quit);
    EXPECT_EQ(context.dumps.size(), 1u);
    EXPECT_EQ(context.dumps[0], "view Menu (ProbeView) sorting 0\n");
}

TEST_F(UiScriptRunTest, DragPressesAtTheElementsCentreAndMovesByTheGivenPixels) {
    auto* menu = &ViewNamed("Menu")->gameObject();
    auto* list = Stretched("List", menu);
    list->AddComponent<platform::Image>();
    auto* content = Stretched("Content", list);
    platform::RectTransform::Of(*content).SetSizeDelta({0, 2000});
    auto* scroll = list->AddComponent<platform::ScrollRect>([&](platform::ScrollRect& s) {
        s.content = &platform::RectTransform::Of(*content);
        s.horizontal = false;
        s.movementType = platform::ScrollRect::MovementType::Unrestricted;
    });
    const int64_t start = platform::Time::frameCount();
    ASSERT_TRUE(Run("drag Menu/List 30 -250\n")) << error;
    EXPECT_NEAR(scroll->ContentPosition().y, -250, 1e-3);
    EXPECT_EQ(platform::Time::frameCount() - start, context.dragSteps + 1) << "a frame after the press and each move";
}

TEST_F(UiScriptRunTest, NewCommandsJoinTheTable) {
    int calls = 0;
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

TEST_F(UiScriptRunTest, NothingShownDumpsAsSuch) {
    views->HideCurrentView();
    EXPECT_EQ(UiDump::Dump(), "nothing shown\n");
    EXPECT_EQ(UiDump::Number(0.333333f), "0.333");
    EXPECT_EQ(UiDump::Number(1.0f), "1");
    EXPECT_EQ(UiDump::Number(-0.0001f), "0");
}

class UiScriptProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("gatehold-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Script(const std::string& text) {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    test::ProgramResult RunScript(const std::string& text) {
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

TEST_F(UiScriptProgramTest, AScriptThatFailsStopsTheRunWithExitCodeOne) {
    auto bad = RunScript("dump\ntap Main/Nope\n");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("script.txt:2: no element at path Main/Nope"), std::string::npos) << bad.err;
    auto unknown = RunScript("dump\nfly away\n");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("script.txt:2: unknown command \"fly\""), std::string::npos) << unknown.err;
    EXPECT_EQ(unknown.out.find("run: booted"), std::string::npos) << "checked before the boot";
    auto missing = test::Gatehold({"run", "--data", (dir_ / "data").string(), "--script", (dir_ / "none.txt").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos);
}

}  // namespace
}  // namespace gatehold::app
