/*
 * Checks the positions and sizes that layout groups give their children, and when that work is
 * run. Trees are built under a root canvas, then laid out either at once through
 * ForceRebuildLayoutImmediate or from a queue that RebuildPending or an engine step empties.
 * Rectangles are compared in screen space, where y grows upwards and a rectangle's y is its bottom
 * edge, so a column's positions are counted down from its top.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/UiTree.h"

namespace gatehold::platform {
namespace {

using test::Box;
using test::RootCanvas;

// Sets a size but no position, since placing the child is the group's job. The size matters where
// the group leaves sizes alone, and is replaced on an axis the group controls.
RectTransform* Child(GameObject* parent, const std::string& name, float w, float h) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetSizeDelta({w, h});
    return rect;
}

// The small tolerance absorbs float rounding from the chain of transforms.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

TEST(UiLayoutTest, AColumnPlacesChildrenFromTheTopInsideItsPadding) {
    Canvas* canvas = RootCanvas();
    RectTransform* column = Box("Column", &canvas->gameObject(), 0, 0, 300, 1000);
    auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
        // The order is left, right, top, bottom, as the sums below show: 10 and 20 go into the
        // width, 30 and 40 into the height.
        g.padding = {10, 20, 30, 40};
        g.spacing = 5;
    });
    RectTransform* a = Child(&column->gameObject(), "A", 100, 50);
    RectTransform* b = Child(&column->gameObject(), "B", 200, 80);
    RectTransform* hidden = Child(&column->gameObject(), "Hidden", 100, 100);
    hidden->gameObject().SetActive(false);
    RectTransform* ignored = Child(&column->gameObject(), "Ignored", 100, 100);
    ignored->gameObject().AddComponent<LayoutElement>([](LayoutElement& e) { e.ignoreLayout = true; });
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    // Top edge at 1000 - 30.
    ExpectRect(a->ScreenRect(), 10, 1000 - 30 - 50, 100, 50);
    // A's bottom edge is 1000 - 30 - 50 = 920, and B's is 920 - 5 - 80 = 835. Hidden and Ignored
    // add neither height nor spacing, so the preferred height stays at 205 with a single gap of 5.
    ExpectRect(b->ScreenRect(), 10, 1000 - 30 - 50 - 5 - 80, 200, 80);
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 30 + 50 + 5 + 80 + 40);
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 200 + 20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*column), 205);
}

TEST(UiLayoutTest, ARowThatControlsSizesGivesChildrenTheirPreferredWidths) {
    Canvas* canvas = RootCanvas();
    RectTransform* row = Box("Row", &canvas->gameObject(), 0, 0, 1000, 100);
    row->gameObject().AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        g.childControlWidth = true;
        g.childControlHeight = true;
        g.spacing = 10;
        g.padding.left = 5;
    });
    RectTransform* label = Child(&row->gameObject(), "Label", 1, 1);
    label->gameObject().AddComponent<Text>([](Text& t) {
        // The colour tags must not be measured: the four visible digits give a width of 40, which
        // the row then uses in place of the child's own width of 1.
        t.text = "<color=#FFFF00>1234</color>";
        t.fontSize = 20;  // 4 characters of 10 each, one line of 24
    });
    RectTransform* fixed = Child(&row->gameObject(), "Fixed", 1, 1);
    fixed->gameObject().AddComponent<LayoutElement>([](LayoutElement& e) {
        e.preferredWidth = 70;
        e.minHeight = 30;
    });
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    ExpectRect(label->ScreenRect(), 5, 100 - 24, 40, 24);
    // The left edge is 5 + 40 + 10 = 55. No preferred height is set, so the minimum of 30 decides
    // the height, and the box hangs from the row's top at y 70.
    ExpectRect(fixed->ScreenRect(), 5 + 40 + 10, 100 - 30, 70, 30);
}

// Asks for another rebuild from inside one, as a content-size fitter would.
struct Requeuer : Component, ILayoutSelfController {
    GATEHOLD_TYPE(Requeuer)
public:
    bool sawRebuilding = false;
    int passes = 0;
    void SetLayoutHorizontal() override {
        ++passes;
        sawRebuilding = LayoutRebuilder::IsRebuildingLayout();
        // Marks its own object in the middle of the pass, so running the request at once would
        // call this method again without end.
        LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(gameObject()));
    }
    void SetLayoutVertical() override {}
};

TEST(UiLayoutTest, ARebuildAskedForDuringARebuildWaitsForTheNextUiUpdate) {
    Canvas* canvas = RootCanvas();
    RectTransform* box = Box("Box", &canvas->gameObject(), 0, 0, 10, 10);
    auto* requeuer = box->gameObject().AddComponent<Requeuer>();
    EXPECT_FALSE(LayoutRebuilder::IsRebuildingLayout());
    LayoutRebuilder::MarkLayoutForRebuild(*box);
    // Marking the same rectangle twice leaves one entry, so the pass count below rises by one and
    // not by two.
    LayoutRebuilder::MarkLayoutForRebuild(*box);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
    LayoutRebuilder::RebuildPending();
    EXPECT_EQ(requeuer->passes, 1);
    EXPECT_TRUE(requeuer->sawRebuilding);
    EXPECT_FALSE(LayoutRebuilder::IsRebuildingLayout());
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u) << "queued again, not run in the same pass";
    // The step runs the entry queued by the first pass, which brings the count to 2.
    Engine::Step(1.0 / 60);
    EXPECT_EQ(requeuer->passes, 2);
}

TEST(UiLayoutTest, AGroupRelaysItsChildrenWhenItChangesSize) {
    Canvas* canvas = RootCanvas();
    RectTransform* row = Box("Row", &canvas->gameObject(), 0, 0, 300, 100);
    row->gameObject().AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        // Control and forced expansion together share the whole row: 300 split between two
        // children gives 150 each, in place of their own width of 10.
        g.childControlWidth = true;
        g.childForceExpandWidth = true;
    });
    RectTransform* a = Child(&row->gameObject(), "A", 10, 10);
    RectTransform* b = Child(&row->gameObject(), "B", 10, 10);
    Engine::Step(1.0 / 60);  // enabled groups lay out at the next UI update
    EXPECT_NEAR(a->Width(), 150, 1e-3);
    // No rebuild is asked for here, so the resize itself must queue one. After the step each child
    // is 300 wide and B starts at x 300.
    row->SetSizeDelta({600, 100});
    Engine::Step(1.0 / 60);
    EXPECT_NEAR(a->Width(), 300, 1e-3);
    EXPECT_NEAR(b->ScreenRect().x, 300, 1e-3);
}

}  // namespace
}  // namespace gatehold::platform
