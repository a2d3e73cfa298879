/*
 * Drives a horizontally paged panel with simulated fingers, direct SetPage calls, resizes and
 * hiding, and checks where it comes to rest and what it reports. Positions run to the left: page n
 * rests at minus n page widths. A move changes currentPage at once, while the entry in ended_ and
 * the PageEnd sound come when the move ends. Animated moves need frames, so tests step with Frame,
 * Frames or Settle before they look at the resting state. The parameterized suites reuse the plain
 * fixture with tables for thresholds, outer edges and clamping.
 */
#include "presentation/views/UIPageSwiper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/presentation/PagerScene.h"
#include "platform/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISoundLibrary.h"

namespace gatehold {
namespace {

using platform::EventSystem;
using platform::UISoundLibrary;

class UIPageSwiperTest : public test::PagerScene {};

TEST_F(UIPageSwiperTest, BuildingTheScreenMovesNothing) {
    Build();
    EXPECT_EQ(PanelX(), 0);
    EXPECT_TRUE(ended_.empty());
    EXPECT_FALSE(pager_->PanelLocationTaken());
}

TEST_F(UIPageSwiperTest, TheOnePageWidthIsTheMasterCanvasWidth) {
    Build(2);
    EXPECT_FLOAT_EQ(pager_->PageWidth(), kPage);
}

TEST_F(UIPageSwiperTest, TheFirstPanelMovesWithTheFingerAndStaysWhenDraggedPastTheFirstPage) {
    Build();
    EventSystem::PointerDown(OnPager(700));
    EventSystem::PointerMove(OnPager(650));
    EventSystem::PointerMove(OnPager(600));
    // The finger is at 600, 100 left of the press at 700, and the panel has followed by exactly
    // that much without a frame in between.
    EXPECT_EQ(PanelX(), -100);
    EXPECT_TRUE(pager_->PanelLocationTaken());
    // panelLocation holds the resting place, not the position under the finger, so it is still 0
    // here.
    EXPECT_EQ(pager_->panelLocation.x, 0);
    EventSystem::PointerMove(OnPager(800));  // right of the press on the first page
    // The step to 800 is ignored rather than clamped: the panel keeps its last -100, and goes back
    // to 0 after the release.
    EXPECT_EQ(PanelX(), -100);
    EventSystem::PointerUp(OnPager(800));
    Settle();
    EXPECT_EQ(PanelX(), 0);
    EXPECT_EQ(ended_, (std::vector<int>{0}));
}

// One row of the swipe table. The name becomes part of the test name, so it has to be unique in
// the suite and made of letters, digits or underscores.
struct SwipeCase {
    const char* name;
    int startPage;
    float share;  // of a page width; positive: leftwards, towards the next page
    float scale;
    int expectedPage;
};

class UIPageSwiperSwipeTest : public UIPageSwiperTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(UIPageSwiperSwipeTest, TurnsAtTheThresholdAndSpringsBackBelowIt) {
    const SwipeCase& c = GetParam();
    Build(c.scale);
    pager_->SetPage(c.startPage, false);
    // SetPage without animation already reports its page and plays the sound, so both records are
    // emptied to leave just what the swipe causes.
    ended_.clear();
    UISoundLibrary::Clear();
    Swipe(c.share);
    EXPECT_EQ(pager_->currentPage, c.expectedPage);
    EXPECT_TRUE(ended_.empty()) << "the page move has only begun";
    Settle();
    // Positions are in canvas units, so page 1 rests at -kPage on the screen with scale 2 as well.
    EXPECT_FLOAT_EQ(PanelX(), -kPage * static_cast<float>(c.expectedPage));
    EXPECT_FLOAT_EQ(pager_->panelLocation.x, -kPage * static_cast<float>(c.expectedPage));
    EXPECT_EQ(ended_, (std::vector<int>{c.expectedPage}));
    EXPECT_EQ(UISoundLibrary::Played(), (std::vector<std::string>{"PageEnd"}));
    EXPECT_FALSE(pager_->routeToParent);
}

// A share of 0.2 turns the page and 0.19 does not, which pins the threshold between them in both
// directions and at both scales. The last two rows swipe half a page, well over the threshold, and
// still stay because no page lies that way.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, UIPageSwiperSwipeTest,
    ::testing::Values(SwipeCase{"TwentyPercentTurns", 0, 0.2f, 1, 1}, SwipeCase{"NineteenPercentSpringsBack", 0, 0.19f, 1, 0},
                      SwipeCase{"BackwardsTurns", 1, -0.2f, 1, 0}, SwipeCase{"BackwardsSpringsBack", 1, -0.19f, 1, 1},
                      SwipeCase{"ScaledScreenTurns", 0, 0.2f, 2, 1}, SwipeCase{"ScaledScreenSpringsBack", 0, 0.19f, 2, 0},
                      SwipeCase{"PastTheLastPageStays", 2, 0.5f, 1, 2}, SwipeCase{"BeforeTheFirstPageStays", 0, -0.5f, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    int page;
    float share;
};

class UIPageSwiperEdgeTest : public UIPageSwiperTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(UIPageSwiperEdgeTest, DraggingOutwardsAtAnEdgeNeverMovesThePanel) {
    const EdgeCase& c = GetParam();
    Build();
    pager_->SetPage(c.page, false);
    const float rest = PanelX();
    std::vector<float> seen;
    const platform::Vector2 from = OnPager(540);
    // The share is subtracted, so -0.4 ends 0.4 of a page to the right of the press and 0.4 ends
    // as far to the left.
    EventSystem::Drag(from, {from.x - c.share * kPage, from.y}, 5, [&] {
        Frame();
        seen.push_back(PanelX());
    });
    // Five steps give six samples, as the callback runs once more than there are steps. Comparing
    // each with the resting position catches a panel that moves and then returns.
    EXPECT_EQ(seen, std::vector<float>(6, rest));
    Settle();
    EXPECT_EQ(PanelX(), rest);
    EXPECT_EQ(pager_->currentPage, c.page);
}

INSTANTIATE_TEST_SUITE_P(Edges, UIPageSwiperEdgeTest,
                         ::testing::Values(EdgeCase{"RightOnTheFirstPage", 0, -0.4f}, EdgeCase{"LeftOnTheLastPage", 2, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPageSwiperTest, AMostlyVerticalDragScrollsTheEnclosingViewFromStartToEnd) {
    Build();
    const platform::Vector2 from = OnPager(540);
    const float before = content_->AnchoredPosition().y;
    bool draggingBetween = true;
    int moves = 0;
    // Each of the ten steps adds 3 in x and 50 in y. Counted from the press the view travels 500,
    // counted from one step later 450, and the check below accepts exactly this range.
    EventSystem::Drag(from, {from.x + 30, from.y + 500}, 10, [&] {
        Frame();
        // The first callback is left out because the view need not be dragging that early.
        if (moves++ > 0) draggingBetween = draggingBetween && scrollRect_->IsDragging();
    });
    EXPECT_TRUE(draggingBetween);
    // Ten steps leave a single drag entry, so the list shows the order of the phases and not the
    // number of moves.
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"init", "begin", "drag", "end"}));
    EXPECT_FALSE(scrollRect_->IsDragging());
    // The view follows the finger (from the press, or from where the drag began a step later).
    EXPECT_NEAR(content_->AnchoredPosition().y - before, 475, 25);
    EXPECT_EQ(PanelX(), 0);
    EXPECT_FALSE(pager_->routeToParent);
    Settle();
    EXPECT_TRUE(ended_.empty());
    EXPECT_EQ(pager_->currentPage, 0);
}

TEST_F(UIPageSwiperTest, AHorizontalDragStillLetsTheParentsPrepareButKeepsTheRestToItself) {
    Build();
    Swipe(0.3f);
    // The parents get the init event even for a drag the pager keeps. Without a begin event the
    // view's content stays where it was.
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"init"}));
    EXPECT_EQ(content_->AnchoredPosition().y, 0);
}

TEST_F(UIPageSwiperTest, SetPageAtOncePlacesThePanelAndEndsTheScroll) {
    Build();
    pager_->SetPage(2, false);
    EXPECT_EQ(PanelX(), -2 * kPage);
    EXPECT_EQ(pager_->currentPage, 2);
    EXPECT_EQ(ended_, (std::vector<int>{2}));
    EXPECT_EQ(UISoundLibrary::Played(), (std::vector<std::string>{"PageEnd"}));
}

TEST_F(UIPageSwiperTest, SetPageGlidesAlongASmoothstepAndEndsTheFrameAfterItArrives) {
    Build();
    pager_->SetPage(1, true);
    EXPECT_EQ(pager_->currentPage, 1);
    // Every frame t grows by the frame time over `easing`, the first step at once.
    float t = static_cast<float>(kFrame) / pager_->easing;
    int frames = 0;
    while (t <= 1) {
        // Slow at both ends: t = 0.25 gives 0.15625 of the way and t = 0.5 gives half.
        const float s = t * t * (3 - 2 * t);
        // The first pass runs before any Frame call, so it also checks that SetPage itself takes
        // the first step.
        EXPECT_NEAR(PanelX(), -kPage * s, 1e-2f) << "after " << frames << " frames";
        ASSERT_TRUE(ended_.empty()) << "ended early, after " << frames << " frames";
        Frame();
        ++frames;
        t += static_cast<float>(kFrame) / pager_->easing;
    }
    // The last Frame in the loop took t past 1. The panel must then stand exactly on the page,
    // hence no tolerance.
    EXPECT_EQ(PanelX(), -kPage);
    EXPECT_TRUE(ended_.empty()) << "the move ends the frame after it arrives";
    Frame();
    EXPECT_EQ(ended_, (std::vector<int>{1}));
    EXPECT_EQ(UISoundLibrary::Played(), (std::vector<std::string>{"PageEnd"}));
    EXPECT_FALSE(pager_->IsMoving());
}

TEST_F(UIPageSwiperTest, ANewAnimatedSetPageReplacesTheRunningOne) {
    Build();
    pager_->SetPage(2, true);
    Frames(10);
    const float midway = PanelX();
    EXPECT_LT(midway, 0);
    pager_->SetPage(1, true);
    Frame();
    // This needs the panel to be still short of page 1 after ten frames; otherwise the new move
    // would run to the right.
    EXPECT_LT(PanelX(), midway) << "the new move starts from where the old one was";
    Settle();
    EXPECT_EQ(PanelX(), -kPage);
    // The replaced move to page 2 leaves no report and no sound.
    EXPECT_EQ(ended_, (std::vector<int>{1}));
    EXPECT_EQ(UISoundLibrary::Played().size(), 1u);
}

// SetPage makes page 1 current at once, so swiping back by 0.3 leads to page 0 although the panel
// is only five frames on its way. The abandoned move is not reported.
TEST_F(UIPageSwiperTest, ASwipeTakesOverFromARunningSetPage) {
    Build();
    pager_->SetPage(1, true);
    Frames(5);
    Swipe(-0.3f);  // back towards the first page, measured from the page being moved to
    Settle();
    EXPECT_EQ(pager_->currentPage, 0);
    EXPECT_EQ(PanelX(), 0);
    EXPECT_EQ(ended_, (std::vector<int>{0}));
}

struct ClampCase {
    int asked;
    int expected;
};

class UIPageSwiperClampTest : public UIPageSwiperTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(UIPageSwiperClampTest, SetPageKeepsToThePagesThereAre) {
    Build();
    pager_->SetPage(GetParam().asked, false);
    EXPECT_EQ(pager_->currentPage, GetParam().expected);
    EXPECT_EQ(PanelX(), -kPage * static_cast<float>(GetParam().expected));
    EXPECT_EQ(ended_, (std::vector<int>{GetParam().expected}));
}

// With three pages the valid range is 0 to 2: -3 becomes 0, and 3 and 5 become 2. A clamped
// request still counts as a move and is reported with the page it reached.
INSTANTIATE_TEST_SUITE_P(Pages, UIPageSwiperClampTest,
                         ::testing::Values(ClampCase{-3, 0}, ClampCase{0, 0}, ClampCase{2, 2}, ClampCase{3, 2}, ClampCase{5, 2}));

TEST_F(UIPageSwiperTest, UpdateSizeRelaysThePagesAtTheNewWidthAndGlidesToTheCurrentPage) {
    Build();
    pager_->SetPage(1, false);
    ended_.clear();
    platform::Application::SetScreenSize(1440, 1920);
    pager_->UpdateSize();  // what the enclosing UIPages does when the screen resizes it
    EXPECT_FLOAT_EQ(pager_->PageWidth(), 1440);
    EXPECT_FLOAT_EQ(PanelWidth(), 1440 * 3);
    for (platform::GameObject* page : panel_->Children())
        EXPECT_FLOAT_EQ(platform::RectTransform::Of(*page).Width(), 1440) << page->Name();
    EXPECT_TRUE(pager_->IsMoving());
    // The panel starts from its old place, right of the new one at -1440, and has not arrived yet.
    EXPECT_GT(PanelX(), -1440);
    Settle();
    EXPECT_EQ(PanelX(), -1440);
    // The page is reported again after the new layout, although its number did not change.
    EXPECT_EQ(ended_, (std::vector<int>{1}));
}

TEST_F(UIPageSwiperTest, AResizedPanelRelaysItsPages) {
    Build();
    pager_->totalPages = 2;
    // Three page widths are asked for, but the panel sets itself to totalPages, now 2, times the
    // page width and keeps the height of 1500. The size change alone starts this, without a call
    // to UpdateSize.
    platform::RectTransform::Of(*panel_).SetSizeDelta({kPage * 3, 1500});
    EXPECT_FLOAT_EQ(PanelWidth(), kPage * 2);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(*panel_).Height(), 1500);
    Settle();
    EXPECT_EQ(ended_, (std::vector<int>{0}));
}

TEST_F(UIPageSwiperTest, HidingThePagerMidMoveEndsTheMoveWhereItWasGoing) {
    Build();
    pager_->SetPage(2, true);
    Frames(5);
    panel_->SetActive(false);
    // No frame runs between hiding and this check, so the jump to the target and its report happen
    // inside SetActive.
    EXPECT_EQ(PanelX(), -2 * kPage);
    EXPECT_EQ(ended_, (std::vector<int>{2}));
    EXPECT_FALSE(pager_->IsMoving());
    panel_->SetActive(true);
    Settle();
    // Showing the panel again must not resume or repeat the finished move.
    EXPECT_EQ(ended_.size(), 1u);
}

// A hidden panel does not glide, so the request takes the same path as one without animation:
// placed and reported before SetPage returns.
TEST_F(UIPageSwiperTest, AnAnimatedSetPageWhileHiddenHappensAtOnce) {
    Build();
    panel_->SetActive(false);
    pager_->SetPage(1, true);
    EXPECT_EQ(PanelX(), -kPage);
    EXPECT_EQ(ended_, (std::vector<int>{1}));
}

}  // namespace
}  // namespace gatehold
