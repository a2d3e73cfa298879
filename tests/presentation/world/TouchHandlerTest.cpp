/*
 * Feeds touches to a touch handler and reads back which events it raised, in what order and with
 * what data. World points are turned into pixels through the test camera, the touch events are
 * queued, and one frame is stepped for each. Listeners then append to a journal of names and a
 * list of data, which the tests compare with the expected sequence. The touch plane ties the drag
 * tests together: it is moved to the touched object at touch-down, and later points of the touch
 * are read off its surface. Tests that reset the engine have to rebuild the screen, the layer name
 * and the camera before making a handler.
 */
#include "presentation/world/TouchHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/presentation/PagerScene.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "presentation/world/TouchPlane.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Input;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;

// The number gets its layer name in SetUp, and the tests set the name again after each
// Engine::Reset.
constexpr int kHeroLayer = 8;

// An orthographic camera looking straight down from `height` at a board of 1 x 1 x 1 heroes on
// their own layer: screen right is world +x, screen up is world +z, 96 pixels to the unit.
class TouchHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Application::SetScreenSize(1080, 1920);
        platform::LayerMask::SetLayerName(kHeroLayer, "Hero");
        BuildCamera(20);
    }

    // Kept apart from SetUp so that a test can look from another height. With an orthographic
    // camera the height changes only how far the rays travel, not which pixel a board point falls
    // on.
    void BuildCamera(float height) {
        GameObject* object = GameObject::Create("Main Camera");
        object->transform.SetPosition({0, height, 0});
        object->transform.SetRotation(platform::Quaternion::Euler(90, 0, 0));
        camera = object->AddComponent<platform::Camera>([](platform::Camera& c) {
            c.orthographic = true;
            // This is half the view's height: 20 units over 1920 pixels give the 96 pixels to the
            // unit. The width of 1080 pixels then shows 11.25 units, about 5.6 to either side of
            // the centre.
            c.orthographicSize = 10;
            // Leaves room for the test that puts the camera 300 units up.
            c.farClipPlane = 1000;
            c.main = true;
        });
    }

    // The box is centred on the position and reaches half a unit each way, so a touch 4 units away
    // clearly misses it.
    static GameObject* Box(const std::string& name, Vector3 position, int layer = kHeroLayer) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform.SetPosition(position);
        object->AddComponent<platform::BoxCollider>();
        return object;
    }

    // A hero with a handler that writes every event into the journal.
    TouchHandler* Hero(Vector3 position = {}, bool ignorePointerObject = true) {
        GameObject* hero = Box("Hero", position);
        auto* handler = hero->AddComponent<TouchHandler>([&](TouchHandler& h) { h.ignorePointerObject = ignorePointerObject; });
        // The listeners are added before the first frame, so nothing the handler raises goes
        // unrecorded.
        Record(*handler);
        // One frame runs before any touch is fed, so the handler and the colliders made before it
        // are in place for the first one.
        Engine::Step(1.0 / 60);
        return handler;
    }

    void Record(TouchHandler& h) {
        h.onTouchBegan.Add([this](const TouchHandler::TouchData& d) { Note("began", d); });
        h.onTouchMoved.Add([this](const TouchHandler::TouchData& d) { Note("moved", d); });
        h.onTouchEnded.Add([this](const TouchHandler::TouchData& d) { Note("ended", d); });
        h.onTouchCanceled.Add([this](const TouchHandler::TouchData& d) { Note("canceled", d); });
        h.onClick.Add([this](const TouchHandler::TouchData& d) { Note("click", d); });
        // This event carries no data, so it goes into the journal alone. A tap therefore leaves
        // four journal entries but three data entries, and after a click the two lists no longer
        // share an index.
        h.clickEvent.Add([this] { journal.push_back("clickEvent"); });
    }
    void Note(const char* what, const TouchHandler::TouchData& d) {
        journal.push_back(what);
        data.push_back(d);
    }

    // Drops the depth, so points that differ only in height share a pixel. With the camera above
    // the origin, (0, 0, 0) falls on (540, 960) and (2, 0, 1) on (732, 1056).
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Feeds the events and runs the frames that deliver them (one a frame).
    static void Feed(const std::vector<std::pair<TouchPhase, Vector2>>& events) {
        // All events belong to finger 0. A list without an end leaves the touch down, which lets a
        // test look at the handler in the middle of a touch and go on with another Feed.
        for (auto& [phase, at] : events) Input::FeedTouch(0, phase, at);
        Engine::StepFrames(static_cast<int>(events.size()));
    }
    static void Tap(Vector2 at) { Feed({{TouchPhase::Began, at}, {TouchPhase::Ended, at}}); }
    // The moves are evenly spaced and the last one lies on `to`, where the touch also ends. From x
    // = 5 to x = 6 in 2 steps gives moves at 5.5 and 6, four events in all. The cast keeps the
    // fraction from being an integer division, which would give 0 for every step but the last.
    static void Drag(Vector2 from, Vector2 to, int steps) {
        std::vector<std::pair<TouchPhase, Vector2>> events{{TouchPhase::Began, from}};
        for (int i = 1; i <= steps; ++i) events.emplace_back(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
        events.emplace_back(TouchPhase::Ended, to);
        Feed(events);
    }

    // Set anew by BuildCamera, which has to run after an Engine::Reset before ScreenOf is used
    // again.
    platform::Camera* camera = nullptr;
    std::vector<std::string> journal;
    // The tests clear only the journal, so indices into this list count from the start of the
    // test.
    std::vector<TouchHandler::TouchData> data;
};

TEST_F(TouchHandlerTest, ATapOnTheObjectRaisesBeganEndedAndClickInOrderWithTheSameDataForEndedAndClick) {
    TouchHandler* hero = Hero({2, 0, 1});
    const Vector2 at = ScreenOf({2, 0, 1});
    Tap(at);
    ASSERT_EQ(journal, (std::vector<std::string>{"began", "ended", "click", "clickEvent"}));
    EXPECT_FALSE(hero->isTouched);
    EXPECT_FALSE(hero->Drag);

    const TouchHandler::TouchData& began = data[0];
    EXPECT_EQ(began.screenPoint, Vector3(at.x, at.y, 0));
    // The beginning reports where the object is, exactly, and not the point where the ray met its
    // box, which would be half a unit higher.
    EXPECT_EQ(began.touchPoint, Vector3(2, 0, 1)) << "the object's position";
    EXPECT_EQ(began.deltaTranslation, Vector3());
    EXPECT_NEAR(began.ray.direction.y, -1, 1e-5);

    const TouchHandler::TouchData& ended = data[1];
    EXPECT_NEAR(ended.touchPoint.x, 2, 1e-4);
    // The plane's box is 0.1 thick and centred on the hero's height of 0, so the ray from above
    // meets it at 0.05.
    EXPECT_NEAR(ended.touchPoint.y, 0.05, 1e-4) << "on top of the plane, moved to the hero at touch-down";
    EXPECT_NEAR(ended.touchPoint.z, 1, 1e-4);
    const TouchHandler::TouchData& click = data[2];
    EXPECT_EQ(click.touchPoint, ended.touchPoint);
    EXPECT_EQ(click.screenPoint, ended.screenPoint);
    EXPECT_EQ(click.deltaTranslation, Vector3());
    // The plane stays where the touch-down put it, even after the touch is over.
    EXPECT_EQ(TouchPlane::Ins()->transform().Position(), Vector3(2, 0, 1));
}

TEST_F(TouchHandlerTest, TouchesThatDoNotBeginOnTheObjectAreNotItsOwn) {
    struct Case {
        const char* name;
        Vector3 blocker;  // where a second collider stands
        int blockerLayer;
        bool freeTouch;
        Vector3 touchAt;
        bool begins;
    };
    // A blocker at x = 30 is out of the way, while one at height 3 stands between the camera and
    // the hero. Only a collider on the hero's own layer hides it, and with `freeTouch` neither a
    // blocker nor a miss keeps the touch from beginning.
    const Case cases[] = {
        {"on the object", {30, 0, 0}, kHeroLayer, false, {0, 0, 0}, true},
        {"beside the object", {30, 0, 0}, kHeroLayer, false, {4, 0, 0}, false},
        {"an occluding collider on its layer", {0, 3, 0}, kHeroLayer, false, {0, 0, 0}, false},
        {"a collider on another layer in front", {0, 3, 0}, 0, false, {0, 0, 0}, true},
        {"free touch beside the object", {30, 0, 0}, kHeroLayer, true, {4, 0, 4}, true},
        {"free touch behind an occluding collider", {0, 3, 0}, kHeroLayer, true, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        // The framework runs SetUp once per test, not once per case, so after the reset it is
        // called by hand.
        SetUp();
        journal.clear();
        // Made before the hero, so the frame stepped in Hero() covers the blocker as well.
        Box("Blocker", c.blocker, c.blockerLayer);
        TouchHandler* hero = Hero();
        // Set after the handler's first frame, so the flag has to be read when a touch begins and
        // not just at setup.
        hero->freeTouch = c.freeTouch;
        Tap(ScreenOf(c.touchAt));
        if (c.begins)
            EXPECT_EQ(journal, (std::vector<std::string>{"began", "ended", "click", "clickEvent"}));
        else
            EXPECT_TRUE(journal.empty());
    }
}

TEST_F(TouchHandlerTest, ATouchThatBeginsOverTheUIIsIgnoredOnlyByHandlersThatMindTheUI) {
    GameObject* ui = GameObject::Create("UI");
    platform::RectTransform::Of(*ui);
    ui->AddComponent<platform::Canvas>();
    // A panel over the top half of the screen, the hero under it.
    GameObject* panel = GameObject::Create("Panel", ui);
    test::Place(*panel, {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->AddComponent<platform::Image>();
    // Three units up is 288 pixels above the centre of the screen, well inside the panel's half.
    const Vector3 underPanel{0, 0, 3};
    // Without this check the empty journal below could also come from a panel that isn't really
    // over the hero.
    ASSERT_TRUE(platform::EventSystem::IsPointerOverGameObject(ScreenOf(underPanel)));

    // The flag says whether the UI object under the pointer is ignored, not the touch: false lets
    // the panel keep the touch from beginning, true lets the touch through to the hero.
    TouchHandler* hero = Hero(underPanel, /*ignorePointerObject=*/false);
    Tap(ScreenOf(underPanel));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(hero->isTouched);

    hero->ignorePointerObject = true;
    Tap(ScreenOf(underPanel));
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "ended", "click", "clickEvent"}));
}

TEST_F(TouchHandlerTest, ADragReportsPlaneMovementThatAddsUpAndRaisesNoClick) {
    TouchHandler* hero = Hero();
    // One unit to the right first: the first move carries that unit (and the plane's half height).
    Feed({{TouchPhase::Began, ScreenOf({0, 0, 0})}, {TouchPhase::Moved, ScreenOf({1, 0, 0})}});
    ASSERT_EQ(journal, (std::vector<std::string>{"began", "moved"}));
    EXPECT_TRUE(hero->Drag);
    EXPECT_NEAR(data[1].deltaTranslation.x, 1, 1e-4);
    EXPECT_NEAR(data[1].deltaTranslation.y, 0.05, 1e-4);
    EXPECT_NEAR(data[1].deltaTranslation.z, 0, 1e-4);
    // The first move was measured from the hero's position at height 0 to the plane's top at 0.05.
    // From here on both ends lie on the plane, so the height no longer changes.
    Feed({{TouchPhase::Moved, ScreenOf({2, 0, 0})}});
    EXPECT_NEAR(data[2].deltaTranslation.x, 1, 1e-4);
    EXPECT_NEAR(data[2].deltaTranslation.y, 0, 1e-4);

    Feed({{TouchPhase::Moved, ScreenOf({2.5f, 0, -3})}, {TouchPhase::Moved, ScreenOf({-1, 0, 2})},
          {TouchPhase::Ended, ScreenOf({-1, 0, 2})}});
    ASSERT_EQ(journal, (std::vector<std::string>{"began", "moved", "moved", "moved", "moved", "ended"}));
    Vector3 sum{};
    // Takes the moves only, leaving out the beginning at index 0 and the end at the last index.
    // Along x they are 1, 1, 0.5 and -3.5, which add up to -1, the distance from the touch-down to
    // the drop. A listener that adds up the movements thus ends exactly where the touch did.
    for (size_t i = 1; i + 1 < data.size(); ++i) sum += data[i].deltaTranslation;
    const Vector3 expected = data.back().touchPoint - hero->touchDown;
    EXPECT_NEAR(sum.x, expected.x, 1e-4);
    EXPECT_NEAR(sum.y, expected.y, 1e-4);
    EXPECT_NEAR(sum.z, expected.z, 1e-4);
    EXPECT_NEAR(data.back().touchPoint.x, -1, 1e-4);
    EXPECT_NEAR(data.back().touchPoint.z, 2, 1e-4);

    // A tap after the drag is a click again.
    journal.clear();
    // The drag must not leave its mark on the handler, or this tap would raise no click.
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "ended", "click", "clickEvent"}));
}

TEST_F(TouchHandlerTest, TheEndLooksForThePlaneWithin200UnitsAndMovesWithin400) {
    // SetUp has already built a camera at height 20, so the scene is started over, and the screen
    // and layer are set here because calling SetUp again would bring that camera back.
    Engine::Reset();
    platform::Application::SetScreenSize(1080, 1920);
    platform::LayerMask::SetLayerName(kHeroLayer, "Hero");
    // 300 lies between the two reaches: a move still finds the plane, while an end at the very
    // same pixel doesn't.
    BuildCamera(300);  // the plane lies about 300 units down the rays
    TouchHandler* hero = Hero();
    Feed({{TouchPhase::Began, ScreenOf({0, 0, 0})}, {TouchPhase::Moved, ScreenOf({1, 0, 0})}});
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "moved"}));
    Feed({{TouchPhase::Ended, ScreenOf({1, 0, 0})}});
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "moved", "canceled"})) << "nowhere to drop: no end, a cancel";
    EXPECT_FALSE(hero->isTouched);
    // The cancel carries the last plane point, and no movement.
    EXPECT_EQ(data.back().touchPoint, data[1].touchPoint);
    EXPECT_EQ(data.back().deltaTranslation, Vector3{});

    // A later touch that begins elsewhere does not reach the handler.
    Drag(ScreenOf({5, 0, 5}), ScreenOf({6, 0, 5}), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "moved", "canceled"}));
}

TEST_F(TouchHandlerTest, ATouchThatEndsWithNoDropIsCancelledOnceAndLeavesTheHandlerIdle) {
    struct Case {
        const char* name;
        TouchPhase end;
        bool overUI;  // the UI's pointer is on a UI element when the touch ends
        bool disable;  // the handler is switched off and on again during the touch
    };
    const Case cases[] = {
        {"cancelled", TouchPhase::Canceled, false, false},
        {"ended while the UI pointer is on the UI", TouchPhase::Ended, true, false},
        {"switched off during the touch", TouchPhase::Ended, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        SetUp();
        journal.clear();
        GameObject* ui = GameObject::Create("UI");
        platform::RectTransform::Of(*ui);
        ui->AddComponent<platform::Canvas>();
        GameObject* panel = GameObject::Create("Panel", ui);
        // The panel covers the top fifth of the screen, from pixel 1536 up. The touch stays at
        // pixel 960 and never lies over it; only the UI's own pointer, put at z = 9 or pixel 1824,
        // does.
        test::Place(*panel, {0, 0.8f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        panel->AddComponent<platform::Image>();

        TouchHandler* hero = Hero({}, /*ignorePointerObject=*/false);
        Feed({{TouchPhase::Began, ScreenOf({0, 0, 0})}});
        ASSERT_TRUE(hero->isTouched);
        // Moves the UI's pointer apart from the fed touch, so the end is turned into a cancel by
        // where that pointer is and not by where the finger lifts.
        if (c.overUI) platform::EventSystem::PointerDown(ScreenOf({0, 0, 9}));
        // The handler is on again before the end is fed. If switching it off had left the touch
        // open, that end would show up in the journal as a drop or a second cancel.
        if (c.disable) {
            hero->SetEnabled(false);
            Engine::Step(1.0 / 60);
            hero->SetEnabled(true);
        }
        Feed({{c.end, ScreenOf({0, 0, 0})}});
        if (c.overUI) platform::EventSystem::PointerUp(ScreenOf({0, 0, 0}));
        EXPECT_FALSE(hero->isTouched);
        EXPECT_EQ(journal, (std::vector<std::string>{"began", "canceled"}));

        // The moves and the end of a touch that began elsewhere stay away from the handler.
        Drag(ScreenOf({4, 0, -4}), ScreenOf({5, 0, -4}), 2);
        EXPECT_EQ(journal, (std::vector<std::string>{"began", "canceled"}));
    }
}

TEST_F(TouchHandlerTest, TheTargetIsTheObjectTouchedAndAnotherHandlerCanWatchIt) {
    GameObject* hero = Box("Hero", {1, 0, 0});
    GameObject* model = Box("Model", {0, 0, 0});
    // The tap below only works if the model keeps its place at the world's origin under its new
    // parent. The hero's own box starts at x = 0.5, so a tap at x = 0 meets the model alone.
    model->SetParent(hero);
    // The handler sits on a controller object and watches the hero; the model's collider is part of it.
    GameObject* controller = GameObject::Create("Controller");
    auto* handler = controller->AddComponent<TouchHandler>([&](TouchHandler& h) { h.target = hero; });
    Record(*handler);
    // Hero() isn't used here, so the frame before the first touch has to be stepped by hand.
    Engine::Step(1.0 / 60);
    Tap(ScreenOf({0, 0, 0}));
    ASSERT_EQ(journal, (std::vector<std::string>{"began", "ended", "click", "clickEvent"}));
    // The reported point is the position of the watched target, not that of the child that was hit
    // or of the controller that carries the handler.
    EXPECT_EQ(data[0].touchPoint, Vector3(1, 0, 0));
    EXPECT_EQ(&handler->TouchedObject(), hero);
}

TEST(TouchPlaneTest, TheSingletonCarriesAFlatBoxCollider) {
    TouchPlane* plane = TouchPlane::Ins();
    ASSERT_NE(plane, nullptr);
    auto* box = plane->gameObject().GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The drag and tap tests rely on this thickness: half of it is the 0.05 they expect in height.
    // The sides reach 20 units from the touched object, so a drag can go far beyond it and still
    // find the plane.
    EXPECT_EQ(box->size, Vector3(40, 0.1f, 40));
    EXPECT_EQ(box->center, Vector3());
    EXPECT_EQ(TouchPlane::Ins(), plane);
}

}  // namespace
}  // namespace gatehold
