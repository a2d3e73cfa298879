// The script commands that touch the 3D world: `touch X Y` and `touch-drag X1 Y1 X2 Y2`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UiScript.h"
#include "tests/app/UiScriptRun.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/TouchHandler.h"

namespace gatehold::app {
namespace {

using platform::GameObject;
using platform::Vector3;

TEST(UiScriptTouchParseTest, BadTouchLinesAreReportedBeforeAnythingRuns) {
    // Positions are checked against a fixed range and not against the screen, since parsing needs
    // no scene. The first value past either end, -1 or 100001, is refused.
    const test::BadScript cases[] = {
        {"touch 10\n", "s.txt:1: expected \"touch X Y\""},
        {"touch 1 2 3\n", "s.txt:1: expected \"touch X Y\""},
        {"touch -1 5\n", "s.txt:1: touch: expected a screen position in pixels from 0 to 100000, got -1"},
        {"touch 5 100001\n", "s.txt:1: touch: expected a screen position in pixels from 0 to 100000, got 100001"},
        {"touch 5 nan\n", "s.txt:1: touch: expected a screen position in pixels"},
        {"touch-drag 1 2 3\n", "s.txt:1: expected \"touch-drag X1 Y1 X2 Y2\""},
        {"touch-drag 1 2 3 x\n", "s.txt:1: touch-drag: expected a screen position in pixels from 0 to 100000, got x"},
    };
    test::ExpectParseErrors(cases);
    std::vector<UiScriptLine> lines;
    std::string error;
    // The other side of the same limits: 0 and 100000 themselves are accepted, and so are
    // fractions of a pixel.
    EXPECT_TRUE(UiScript::Parse("touch 0 1919.5\ntouch-drag 540 960 100000 0\n", "s.txt", lines, error)) << error;
}

// A camera looking straight down on a hero at the world's origin, in the screen's centre;
// 96 pixels to the world unit, screen right is world +x.
class UiScriptTouchRunTest : public ::testing::Test, protected test::ScriptRunner {
protected:
    // ::testing::Test has a Run of its own.
    using ScriptRunner::Run;

    // The scale comes from the camera: an orthographic size of 10 is half the height, so 20 world
    // units fill 1920 pixels, 96 to the unit. Changing the screen or the size changes the
    // distances expected below. The last step lets one frame pass over the new objects before a
    // script touches them.
    void SetUp() override {
        platform::Application::SetScreenSize(1080, 1920);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->transform.SetPosition({0, 20, 0});
        eye->transform.SetRotation(platform::Quaternion::Euler(90, 0, 0));
        eye->AddComponent<platform::Camera>([](platform::Camera& c) {
            c.orthographic = true;
            c.orthographicSize = 10;
            c.main = true;
        });
        GameObject* hero = GameObject::Create("Hero");
        hero->SetLayer(8);
        hero->AddComponent<platform::BoxCollider>();
        handler = hero->AddComponent<TouchHandler>();
        handler->onTouchBegan.Add([this](const TouchHandler::TouchData&) { journal.push_back("began"); });
        // Adds up the movement of each event, so a test can check the whole distance without
        // depending on how it is split into steps.
        handler->onTouchMoved.Add([this](const TouchHandler::TouchData& d) {
            journal.push_back("moved");
            moved += d.deltaTranslation;
        });
        handler->onTouchEnded.Add([this](const TouchHandler::TouchData&) { journal.push_back("ended"); });
        handler->onClick.Add([this](const TouchHandler::TouchData&) { journal.push_back("click"); });
        context.stepFrame = [] { platform::Engine::Step(1.0 / 60.0); };
        platform::Engine::Step(1.0 / 60.0);
    }
    TouchHandler* handler = nullptr;
    std::vector<std::string> journal;
    Vector3 moved{};
};

TEST_F(UiScriptTouchRunTest, TouchTapsTheWorldAtTheScreenPointAndIsOverWhenTheCommandEnds) {
    const int64_t start = platform::Time::frameCount();
    // The point is the centre of the 1080 by 1920 screen, right over the hero. The end is reported
    // before the click, and the command takes two frames in all.
    ASSERT_TRUE(Run("touch 540 960\n")) << error;
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "ended", "click"}));
    EXPECT_EQ(platform::Time::frameCount() - start, 2);
    EXPECT_FALSE(handler->isTouched);
    // No input may stay queued, or the next command would begin with leftovers of this touch.
    EXPECT_EQ(platform::Input::PendingCount(), 0u);

    journal.clear();
    // 360 pixels to the right is 3.75 world units, well clear of the hero's collider.
    ASSERT_TRUE(Run("touch 900 960\n")) << error;
    EXPECT_TRUE(journal.empty()) << "beside the hero";
}

TEST_F(UiScriptTouchRunTest, TouchDragRestsThenMovesInEqualStepsOneFrameEachAndLifts) {
    const int64_t start = platform::Time::frameCount();
    ASSERT_TRUE(Run("touch-drag 540 960 732 960\n")) << error;
    std::vector<std::string> expected{"began"};
    // One `moved` is expected for each drag step and none for the frames the finger rests, so
    // holding still must not report movement. No click follows the end either, unlike a plain
    // touch.
    expected.insert(expected.end(), static_cast<size_t>(context.dragSteps), "moved");
    expected.push_back("ended");
    EXPECT_EQ(journal, expected);
    // The frames are those of the rest and of the moves, plus the two that a plain touch takes as
    // well.
    EXPECT_EQ(platform::Time::frameCount() - start, context.touchHoldFrames + context.dragSteps + 2);
    // From 540 to 732 is 192 pixels, and 192 / 96 = 2. The y stays at 960, so nothing may build up
    // on z.
    EXPECT_NEAR(moved.x, 2, 1e-3) << "192 pixels are two world units";
    EXPECT_NEAR(moved.z, 0, 1e-3);
    EXPECT_FALSE(handler->isTouched);
}

// The stretched image covers the whole screen, so the point that hits the hero in the other tests
// now lies over the UI as well.
TEST_F(UiScriptTouchRunTest, OnlyHandlersThatMindTheUIIgnoreAWorldTouchOverIt) {
    GameObject* ui = GameObject::Create("UI");
    platform::RectTransform::Of(*ui);
    ui->AddComponent<platform::Canvas>();
    GameObject* cover = GameObject::Create("Cover", ui);
    platform::RectTransform::Of(*cover).Stretch();
    cover->AddComponent<platform::Image>();
    // With the flag off, a touch over the UI is dropped. With it on, the handler disregards the UI
    // and gets the full sequence. The first run leaves the journal empty, so it needs no clearing
    // before the second.
    handler->ignorePointerObject = false;
    ASSERT_TRUE(Run("touch 540 960\n")) << error;
    EXPECT_TRUE(journal.empty());
    handler->ignorePointerObject = true;
    ASSERT_TRUE(Run("touch 540 960\n")) << error;
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "ended", "click"}));
}

}  // namespace
}  // namespace gatehold::app
