/*
 * Exercises a component that fits its rectangle to the minimum or preferred size of its content,
 * each axis on its own, and checks when it asks for a new layout. The fixture builds one box with
 * content of known size; tests change a mode, the enabled state or the size, then read the
 * rectangle, the number of pending rebuilds or a probe's count of layout passes. Requests wait in
 * a queue until a frame handles them, so tests first run frames to empty it, then make the change,
 * then count.
 */
#include "presentation/widgets/FixContentSizeFitter.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/presentation/PagerScene.h"
#include "app/GameTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"

namespace gatehold {
namespace {

using FitMode = FixContentSizeFitter::FitMode;
using platform::GameObject;
using platform::LayoutRebuilder;
using platform::RectTransform;
using platform::Vector2;

// Counts the layout passes that reach its object.
struct LayoutProbe : platform::Component, platform::ILayoutElement {
    GATEHOLD_TYPE(LayoutProbe)
public:
    int passes = 0;
    // Called once in a layout pass, so counting this one call counts the passes.
    void CalculateLayoutInputHorizontal() override { ++passes; }
};

// A 500 x 500 box whose row of two children (100 x 50 and 200 x 80, padding 10 left and right,
// spacing 5) prefers 325 x 80; a layout element gives it a minimum of 40 x 30.
class FixContentSizeFitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform::Of(*canvas);
        canvas->AddComponent<platform::Canvas>();
        box_ = GameObject::Create("Box", canvas);
        // Kept inactive while it is put together, so the fitter and the row first become active
        // with the children and sizes in place.
        box_->SetActive(false);
        rect_ = &test::Place(*box_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 500});
        auto* row = box_->AddComponent<platform::HorizontalLayoutGroup>();
        // The preferred width is 10 + 100 + 5 + 200 + 10 = 325. Top and bottom padding are 0, so
        // the preferred height is that of the taller child, 80.
        row->padding = {10, 10, 0, 0};
        row->spacing = 5;
        for (Vector2 size : {Vector2{100, 50}, Vector2{200, 80}})
            test::Place(*GameObject::Create("Child", box_), {0, 1}, {0, 1}, {0, 1}, {0, 0}, size);
        // Sets minimums only. The preferred size still comes from the row, so the two fit modes
        // give different results.
        box_->AddComponent<platform::LayoutElement>([](platform::LayoutElement& e) {
            e.minWidth = 40;
            e.minHeight = 30;
        });
        fitter_ = box_->AddComponent<FixContentSizeFitter>();
        box_->SetActive(true);
    }
    static void Frame() { platform::Engine::Step(1.0 / 60); }
    Vector2 Size() const { return rect_->Size(); }

    GameObject* box_ = nullptr;
    RectTransform* rect_ = nullptr;
    FixContentSizeFitter* fitter_ = nullptr;
};

// An expected 500 is the box's starting size and means that the fitter left that axis alone.
struct FitCase {
    const char* name;
    FitMode horizontal, vertical;
    Vector2 expected;
};

class FixContentSizeFitterFitTest : public FixContentSizeFitterTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FixContentSizeFitterFitTest, FitsOnlyTheAxesItIsAskedTo) {
    const FitCase& c = GetParam();
    fitter_->SetHorizontalFit(c.horizontal);
    fitter_->SetVerticalFit(c.vertical);
    Frame();
    EXPECT_EQ(Size(), c.expected);
    // Axis 0 is the width and axis 1 the height.
    EXPECT_EQ(fitter_->Drives(0), c.horizontal != FitMode::Unconstrained);
    EXPECT_EQ(fitter_->Drives(1), c.vertical != FitMode::Unconstrained);
}

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, FixContentSizeFitterFitTest,
                         ::testing::Values(FitCase{"PreferredWidthOnly", FitMode::PreferredSize, FitMode::Unconstrained, {325, 500}},
                                           FitCase{"PreferredHeightOnly", FitMode::Unconstrained, FitMode::PreferredSize, {500, 80}},
                                           FitCase{"PreferredBoth", FitMode::PreferredSize, FitMode::PreferredSize, {325, 80}},
                                           FitCase{"MinBoth", FitMode::MinSize, FitMode::MinSize, {40, 30}},
                                           FitCase{"Neither", FitMode::Unconstrained, FitMode::Unconstrained, {500, 500}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FixContentSizeFitterTest, AModeChangeAsksForALayoutAndTheSameModeDoesNot) {
    // Building the box asked for a layout; this frame handles it, so that the counts below start
    // from zero.
    Frame();
    ASSERT_EQ(LayoutRebuilder::PendingCount(), 0u);
    // The fitter starts out unconstrained, so this sets the mode it already has.
    fitter_->SetHorizontalFit(FitMode::Unconstrained);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
    fitter_->SetHorizontalFit(FitMode::PreferredSize);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
}

TEST_F(FixContentSizeFitterTest, AHiddenFitterAsksForNothing) {
    Frame();
    box_->SetActive(false);
    Frame();  // hiding asked for a layout of its own
    ASSERT_EQ(LayoutRebuilder::PendingCount(), 0u);
    // The mode does change here, unlike in a repeated set; it is the inactive object that keeps
    // the request from being made.
    fitter_->SetHorizontalFit(FitMode::PreferredSize);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
}

TEST_F(FixContentSizeFitterTest, DisablingReleasesTheSizeAndAsksForALayoutAtOnce) {
    fitter_->SetHorizontalFit(FitMode::PreferredSize);
    // The first frame fits the width from 500 to 325, and that resize asks for one more layout in
    // the second. Only after both is nothing pending.
    Frame();
    Frame();
    ASSERT_TRUE(fitter_->Drives(0));
    ASSERT_EQ(LayoutRebuilder::PendingCount(), 0u);
    fitter_->SetEnabled(false);
    // No frame has run since the fitter was disabled: the axis is released within the call.
    EXPECT_FALSE(fitter_->Drives(0));
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
    EXPECT_EQ(Size(), (Vector2{325, 500})) << "the fitted size stays, only no longer driven";
}

TEST_F(FixContentSizeFitterTest, AResizeDuringARebuildIsLaidOutInTheNextFrameNotInTheSameRebuild) {
    // The fitter alone: a layout group would ask for its own layout when the box resizes.
    box_->GetComponent<platform::HorizontalLayoutGroup>()->SetEnabled(false);
    auto* probe = box_->AddComponent<LayoutProbe>();
    fitter_->SetHorizontalFit(FitMode::PreferredSize);
    Frame();
    Frame();
    const int settled = probe->passes;
    // The row is disabled, so the preferred width now comes from this element.
    box_->GetComponent<platform::LayoutElement>()->preferredWidth = 600;
    // Rebuilds within the call, without a frame, so that the pass made here can be told apart from
    // the one made in the next frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rect_);
    EXPECT_EQ(Size().x, 600);
    // Exactly one pass: had the resize been laid out in the same rebuild, there would be a second
    // one already.
    EXPECT_EQ(probe->passes, settled + 1);
    // The fitter heard of its own resize inside the rebuild: it asks in the next frame.
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
    // The request waits as a delayed call and is not yet in the rebuilder's queue, which is why
    // the count above is still 0.
    EXPECT_EQ(platform::DelayedCalls::PendingCount(), 1u);
    // The delayed call leads to one more pass. The width is already 600, so that pass resizes
    // nothing and the chain of requests ends.
    Frame();
    EXPECT_EQ(probe->passes, settled + 2);
    Frame();
    EXPECT_EQ(probe->passes, settled + 2) << "the same size again asks for nothing more";
}

TEST_F(FixContentSizeFitterTest, ARectangleResizedOutsideARebuildAsksAtOnce) {
    fitter_->SetVerticalFit(FitMode::PreferredSize);
    Frame();
    Frame();
    // Changes the width, the axis this fitter does not drive. A resize of the rectangle is enough
    // to make it ask, and outside a rebuild it need not wait for the next frame.
    rect_->SetSizeWithCurrentAnchors(0, 250);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
}

TEST(FixContentSizeFitterDataTest, ALayoutNamesTheFitModes) {
    // Must come before the build, which finds the component by the type name given in the data.
    RegisterGameTypes();
    // A mode may be given by its name or by its number: the 1 is read as MinSize.
    GameObject* object = platform::BuildObjectFromData(
        nlohmann::json::parse(R"({"name": "Box", "components": [
            {"type": "FixContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": 1}]})"),
        nullptr, "test");
    auto* fitter = object->GetComponent<FixContentSizeFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->HorizontalFit(), FitMode::PreferredSize);
    EXPECT_EQ(fitter->VerticalFit(), FitMode::MinSize);
}

}  // namespace
}  // namespace gatehold
