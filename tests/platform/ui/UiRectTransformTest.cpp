/*
 * Checks how rectangles of a UI tree get their size and place: canvas scaling, anchors and
 * offsets, conversion between screen and local points, canvas sorting, and reports of size
 * changes. Each test builds a small tree under a root canvas, changes it through the setters and
 * reads the result, mostly without stepping the engine, so sizes and positions must be right as
 * soon as they are read. Only the listener test steps frames, because a size that changes through
 * a parent is reported by the next update.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICamera.h"
#include "tests/platform/UiTree.h"

namespace gatehold::platform {
namespace {

using test::Box;
using test::RootCanvas;

// Compares with a tolerance of a thousandth of a pixel, since the values went through several
// float scales and offsets.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

TEST(UiRectTransformTest, TheRootCanvasCoversTheScreenInDesignUnits) {
    // Half the design width: everything is drawn at half size.
    Application::SetScreenSize(540, 960);
    Canvas* canvas = RootCanvas();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->Rect().Width(), 1080);
    // The canvas size is the screen divided by the scale: 540 / 0.5 = 1080 and 960 / 0.5 = 1920.
    EXPECT_FLOAT_EQ(canvas->Rect().Height(), 1920);
    ExpectRect(canvas->Rect().ScreenRect(), {0, 0, 540, 960});
}

TEST(UiRectTransformTest, MatchingTheHeightScalesByTheHeightRatio) {
    Application::SetScreenSize(1080, 960);
    Canvas* canvas = RootCanvas();
    // With 1 the height alone decides: 960 / 1920 = 0.5, where the width would give 1080 / 1080 =
    // 1. The canvas then becomes 1080 / 0.5 = 2160 wide.
    canvas->gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->Rect().Width(), 2160);
}

TEST(UiRectTransformTest, ChildrenArePlacedThroughEveryParentAndScale) {
    Application::SetScreenSize(540, 960);
    Canvas* canvas = RootCanvas();
    RectTransform* panel = Box("Panel", &canvas->gameObject(), 100, 200, 400, 300);
    // Position and size are both halved by the canvas scale: (100, 200) becomes (50, 100) and 400
    // × 300 becomes 200 × 150.
    ExpectRect(panel->ScreenRect(), {50, 100, 200, 150});
    // Centred in the panel, 100 × 50.
    auto* label = GameObject::Create("Label", &panel->gameObject())->AddComponent<RectTransform>();
    label->SetSizeDelta({100, 50});
    // The label is 50 × 25 pixels, so centring leaves (200 - 50) / 2 = 75 and (150 - 25) / 2 =
    // 62.5 on its near sides.
    ExpectRect(label->ScreenRect(), {50 + 75, 100 + 62.5f, 50, 25});
    // A scaled parent scales its children around its pivot (its lower-left corner here).
    panel->gameObject().transform.SetLocalScale({2, 2, 1});
    ExpectRect(panel->ScreenRect(), {50, 100, 400, 300});
    // Both the label's size and its distance from the panel's corner double, from 75 to 150 and
    // from 62.5 to 125.
    ExpectRect(label->ScreenRect(), {50 + 150, 100 + 125, 100, 50});
}

TEST(UiRectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    Canvas* canvas = RootCanvas();
    RectTransform* panel = Box("Panel", &canvas->gameObject(), 0, 0, 400, 300);
    auto* fill = GameObject::Create("Fill", &panel->gameObject())->AddComponent<RectTransform>();
    fill->Stretch();
    fill->SetOffsetMin({10, 20});
    // The maximum offset counts from the parent's upper right corner, so negative values inset:
    // 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240 high.
    fill->SetOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(fill->Width(), 360);
    EXPECT_FLOAT_EQ(fill->Height(), 240);
    ExpectRect(fill->ScreenRect(), {10, 20, 360, 240});
    panel->SetSizeDelta({500, 300});
    // The insets stay and the parent's growth goes to the child, 500 - 40 = 460, with no update in
    // between.
    EXPECT_FLOAT_EQ(fill->Width(), 460);
    // Zero offsets: the child fills the parent exactly.
    fill->SetOffsetMin({0, 0});
    fill->SetOffsetMax({0, 0});
    ExpectRect(fill->ScreenRect(), panel->ScreenRect());
}

TEST(UiRectTransformTest, ScreenAndLocalPointsConvertBothWays) {
    Application::SetScreenSize(540, 960);
    Canvas* canvas = RootCanvas();
    RectTransform* panel = Box("Panel", &canvas->gameObject(), 100, 200, 400, 300);
    const Vector2 screen{120, 180};
    Vector2 local = panel->ScreenToLocal(screen);
    // The panel's pivot (lower-left) is at screen (50, 100); one pixel is two canvas units.
    EXPECT_NEAR(local.x, 140, 1e-3);
    // (120 - 50) × 2 = 140 and (180 - 100) × 2 = 160.
    EXPECT_NEAR(local.y, 160, 1e-3);
    Vector2 back = panel->LocalToScreen(local);
    EXPECT_NEAR(back.x, screen.x, 1e-3);
    EXPECT_NEAR(back.y, screen.y, 1e-3);

    UICamera& camera = canvas->Camera();
    Vector2 viaCamera;
    // A fatal check, because the point read below means nothing if the conversion fails.
    ASSERT_TRUE(camera.ScreenPointToLocalPointInRectangle(*panel, screen, viaCamera));
    EXPECT_NEAR(viaCamera.x, 140, 1e-3);
    EXPECT_TRUE(camera.RectangleContainsScreenPoint(*panel, screen));
    // The panel spans 50 to 250 pixels across, so x = 40 lies just left of it.
    EXPECT_FALSE(camera.RectangleContainsScreenPoint(*panel, {40, 180}));
    // The master canvas's own space has its origin at the screen's centre.
    Vector2 centre = camera.ScreenToCanvasPoint({270, 480});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
}

TEST(UiRectTransformTest, LocalPositionIsThePivotsPlaceInTheParent) {
    Canvas* canvas = RootCanvas();
    auto* rect = GameObject::Create("Box", &canvas->gameObject())->AddComponent<RectTransform>();
    // Anchored at the canvas centre, 100 to the right: the canvas pivot is its centre too.
    rect->SetAnchoredPosition({100, 0});
    // The two positions agree here because the anchor sits on the parent's pivot; with another
    // anchor they would differ by the distance between them.
    EXPECT_FLOAT_EQ(rect->LocalPosition().x, 100);
    rect->SetLocalPosition({-50, 20});
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -50);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20);
    // The default pivot is the rectangle's middle, so its centre is 50 left of the middle of a
    // 1080 wide screen.
    EXPECT_NEAR(rect->ScreenCenter().x, 540 - 50, 1e-3);
}

TEST(UiRectTransformTest, NestedCanvasesTakeTheirParentsSortingOrderUnlessTheyOverride) {
    Canvas* root = RootCanvas("Root", 3);
    auto* nested = GameObject::Create("Nested", &root->gameObject())->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 9; });
    EXPECT_FALSE(nested->IsRootCanvas());
    // Its own order of 9 is ignored until overrideSorting is set.
    EXPECT_EQ(nested->EffectiveSortingOrder(), 3);
    nested->overrideSorting = true;
    EXPECT_EQ(nested->EffectiveSortingOrder(), 9);
    auto* leaf = GameObject::Create("Leaf", &nested->gameObject());
    // The leaf has no canvas of its own, so the order comes from the canvas above it.
    EXPECT_EQ(Canvas::SortingOrderOf(*leaf), 9);
    EXPECT_EQ(Canvas::Master(), root);
}

TEST(UiRectTransformTest, TheMarkedMasterCanvasWinsOverTheFirstOne) {
    RootCanvas("First");
    Canvas* second = RootCanvas("Second");
    second->master = true;
    EXPECT_EQ(Canvas::Master(), second);
}

struct SizeWatcher : Component, IRectDimensionsListener {
    GATEHOLD_TYPE(SizeWatcher)
public:
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST(UiRectTransformTest, SizeChangesReachListenersAtOnceOrWithTheNextUiUpdate) {
    Canvas* canvas = RootCanvas();
    RectTransform* panel = Box("Panel", &canvas->gameObject(), 0, 0, 400, 300);
    auto* child = GameObject::Create("Child", &panel->gameObject())->AddComponent<RectTransform>();
    child->Stretch();
    auto* watcher = child->gameObject().AddComponent<SizeWatcher>();
    // This first update records the sizes and reports nothing; without it the change below would
    // have nothing to be compared with.
    Engine::Step(1.0 / 60);  // sizes become known
    EXPECT_EQ(watcher->changes, 0);
    panel->SetSizeDelta({500, 300});
    EXPECT_EQ(watcher->changes, 0) << "the child's size changed through its parent";
    Engine::Step(1.0 / 60);
    EXPECT_EQ(watcher->changes, 1);
    Engine::Step(1.0 / 60);
    EXPECT_EQ(watcher->changes, 1) << "reported once";
    // A screen that changes size resizes every stretched element.
    Application::SetScreenSize(1080, 2400);
    // Stretching ties the panel to the canvas, so the new screen size passes through it to the
    // child. Both changes fall between two updates and make one report.
    panel->Stretch();
    Engine::Step(1.0 / 60);
    EXPECT_EQ(watcher->changes, 2);
}

}  // namespace
}  // namespace gatehold::platform
