/*
 * Checks how a row of labels and a pager are kept in step. A tap or a selection by name moves the
 * pager, and the label is selected when the pager's onScrollEnded hook reports the page it
 * reached; a swipe joins at that last stage. Hence clicked_ fills at the tap, while changed_ fills
 * at the end of the move. The later tests cover who holds the hook when the widget is disabled,
 * enabled or destroyed.
 */
#include "presentation/views/UIPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/presentation/PagerScene.h"
#include "platform/Application.h"
#include "platform/ui/EventSystem.h"

namespace gatehold {
namespace {

using platform::EventSystem;

// Adds label positions and a selection snapshot to the shared pager scene. The labels stand in
// page order: SHOP is 0, MAIN is 1 and DECK is 2.
class UIPagesTest : public test::PagerScene {
protected:
    // The middle of label i on the screen.
    platform::Vector2 OnLabel(int i) const { return {(180 + 360.0f * static_cast<float>(i)) * scale_, 1820 * scale_}; }
    std::vector<bool> LabelsSelected() const {
        std::vector<bool> out;
        for (UITabLabel* l : labels_) out.push_back(l->Selected());
        return out;
    }
};

TEST_F(UIPagesTest, ShowingDeselectsEveryLabelAndMovesNothingWithoutAutoFocus) {
    Build(1, true, false);
    // Selected directly on the label, behind the widget's back, so that showing the widget has
    // something to undo.
    labels_[1]->SetSelected(true);
    pagesNode_->SetActive(false);
    pagesNode_->SetActive(true);
    EXPECT_EQ(LabelsSelected(), (std::vector<bool>{false, false, false}));
    Settle();
    EXPECT_EQ(pages_->SelectedLabel(), nullptr);
    EXPECT_EQ(pages_->SelectedContent(), nullptr);
    EXPECT_TRUE(clicked_.empty());
    EXPECT_TRUE(changed_.empty());
}

TEST_F(UIPagesTest, AutoFocusGoesToTheFirstPageWhenFirstShown) {
    Build(1, true, true);
    // Auto focus is reported like a tap on the first label, already during Build. The selection
    // itself still waits until the pager has settled.
    EXPECT_EQ(clicked_, (std::vector<std::string>{"SHOP"}));
    Settle();
    EXPECT_EQ(pages_->SelectedLabel(), labels_[0]);
    EXPECT_EQ(LabelsSelected(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(changed_, (std::vector<std::string>{"SHOP"}));
}

TEST_F(UIPagesTest, TappingALabelGlidesToItsPageThenSelectsIt) {
    Build(1, true);
    EventSystem::Tap(OnLabel(2));
    EXPECT_EQ(clicked_, (std::vector<std::string>{"DECK"}));
    EXPECT_EQ(pager_->currentPage, 2);
    EXPECT_TRUE(changed_.empty()) << "selected once the pager rests";
    Settle();
    EXPECT_EQ(PanelX(), -2 * kPage);
    EXPECT_EQ(pages_->SelectedLabel(), labels_[2]);
    EXPECT_EQ(LabelsSelected(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changed_, (std::vector<std::string>{"DECK"}));

    EventSystem::Tap(OnLabel(1));
    Settle();
    EXPECT_EQ(LabelsSelected(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changed_, (std::vector<std::string>{"DECK", "MAIN"}));
}

TEST_F(UIPagesTest, ASwipeSelectsTheLabelOfThePageReached) {
    Build(1, true);
    // A quarter of a page is over the pager's turning threshold, so this reaches page 1.
    Swipe(0.25f);
    Settle();
    EXPECT_EQ(pages_->SelectedLabel(), labels_[1]);
    EXPECT_EQ(changed_, (std::vector<std::string>{"MAIN"}));
    EXPECT_TRUE(clicked_.empty());
}

TEST_F(UIPagesTest, SelectPageByNameMovesAtOnceOrAnimatedAndIgnoresUnknownNames) {
    Build(1, true);
    pages_->SelectPage("DECK", false);
    EXPECT_EQ(PanelX(), -2 * kPage);
    // Without animation the pager ends its scroll inside the call, so the change is reported
    // before any frame.
    EXPECT_EQ(changed_, (std::vector<std::string>{"DECK"}));
    pages_->SelectPage("NOWHERE", true);
    Settle();
    EXPECT_EQ(changed_.size(), 1u);
    pages_->SelectPage("MAIN", true);
    // The animated move has only begun, so the count is still 1 from DECK.
    EXPECT_EQ(changed_.size(), 1u);
    Settle();
    EXPECT_EQ(changed_, (std::vector<std::string>{"DECK", "MAIN"}));
    EXPECT_TRUE(clicked_.empty()) << "selecting by code is not a tap";
}

TEST_F(UIPagesTest, AScreenSizeChangeRelaysThePagesAndGlidesToTheCurrentPage) {
    Build(1, true);
    pages_->SelectPage("MAIN", false);
    // Drops the report of the selection above. The glide after the resize reports MAIN once more,
    // although it was selected already.
    changed_.clear();
    platform::Application::SetScreenSize(1440, 1920);
    Frame();  // the UI update finds the widget's rectangle resized
    EXPECT_FLOAT_EQ(PanelWidth(), 1440 * 3);
    for (platform::GameObject* page : panel_->Children())
        EXPECT_FLOAT_EQ(platform::RectTransform::Of(*page).Width(), 1440) << page->Name();
    EXPECT_GT(PanelX(), -1440);
    Settle();
    EXPECT_EQ(PanelX(), -1440);
    EXPECT_EQ(changed_, (std::vector<std::string>{"MAIN"}));
}

TEST_F(UIPagesTest, ADisabledOrGoneWidgetHearsNoScrollEndsAndTakesNoTaps) {
    Build(1, true);
    pages_->SetEnabled(false);
    // Disabling takes the hook off the pager, which goes on working alone: SetPage still moves it,
    // but no label follows.
    EXPECT_FALSE(static_cast<bool>(pager_->onScrollEnded));
    pager_->SetPage(1, false);
    EXPECT_TRUE(changed_.empty());
    EventSystem::Tap(OnLabel(2));
    EXPECT_TRUE(clicked_.empty());
    EXPECT_EQ(pager_->currentPage, 1);

    pages_->SetEnabled(true);
    pager_->SetPage(2, false);
    // Only the move made after enabling is reported. The one to page 1, made while the widget was
    // off, is not caught up on.
    EXPECT_EQ(changed_, (std::vector<std::string>{"DECK"}));

    platform::Engine::Destroy(pages_);
    // Gives the engine a step to carry out the Destroy before the hook is checked. From here on
    // pages_ must not be used.
    Frame();
    EXPECT_FALSE(static_cast<bool>(pager_->onScrollEnded));
    pager_->SetPage(0, false);
    EXPECT_EQ(changed_.size(), 1u);
}

TEST_F(UIPagesTest, LettingGoLeavesAScrollEndHookThatIsNotItsOwn) {
    Build(1, true);
    std::vector<int> theirs;
    pager_->onScrollEnded = [&](int page) { theirs.push_back(page); };
    // The widget may clear the hook only while it is its own. Clearing it blindly would cut off
    // the handler that took its place, and theirs would stay empty.
    pages_->SetEnabled(false);
    pager_->SetPage(1, false);
    EXPECT_EQ(theirs, (std::vector<int>{1}));
    // Shown again, the widget takes the pager's scroll end back.
    pages_->SetEnabled(true);
    pager_->SetPage(2, false);
    // Still 1: enabling replaced the other handler, so the move to page 2 goes to the widget
    // alone.
    EXPECT_EQ(theirs.size(), 1u);
    EXPECT_EQ(changed_, (std::vector<std::string>{"DECK"}));
}

}  // namespace
}  // namespace gatehold
