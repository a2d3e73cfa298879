/*
 * Exercises the view manager's bookkeeping: which views are stacked, which one is current and
 * which are visible. Each test drives `views` with shows, hides and steps back, then compares the
 * stack's names, the shows and hides each probe view recorded, and the shared journal. The journal
 * holds hide and show events in the order they happened, so tests clear it after their preparation
 * and compare only what the step under test caused. Stacked, current and visible are separate
 * states here, and many tests check that one changes while another stays.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "presentation/views/LoadingView.h"
#include "tests/presentation/UiTestScene.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::LogLevel;
using Names = std::vector<std::string>;

class ViewManagerTest : public test::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // Registers layouts only. No view exists until a Show loads it, which the FindView check
        // on "B" relies on.
        for (const char* name : {"A", "B", "C"}) ViewPrefab(name);
        Frames(1);  // the managers' first frame
    }
    // The fallback of -1 differs from the numbers the tests pass, so a missing first parameter
    // cannot be mistaken for an expected one.
    static int FirstInt(const ViewParams& params) { return ParamOr<int>(params, 0, -1); }
    // As a member it is constructed before SetUp runs, so it already exists during the managers'
    // first frame.
    test::LogRecorder log;
};

TEST_F(ViewManagerTest, ShowingAViewLowerOnTheStackCutsBackToItAndShowsItWithTheNewParameters) {
    views->Show("A");
    views->Show("B");
    views->Show("C");
    EXPECT_EQ(StackNames(), (Names{"A", "B", "C"}));
    journal.clear();
    // A is at the bottom of A, B, C, so the cut drops B and C from the stack, and A gets a fresh
    // show carrying 7.
    View* a = views->ShowWithParams("A", {7});
    ASSERT_EQ(a, ViewNamed("A"));
    EXPECT_EQ(StackNames(), (Names{"A"}));
    EXPECT_EQ(views->CurrentView(), a);
    // Only the current view is hidden; B was hidden when C came.
    EXPECT_EQ(journal, (Names{"C hide", "A show"}));
    EXPECT_EQ(FirstInt(ViewNamed("A")->shows.back()), 7);
    // B and C have left the stack but their objects still exist and can be found by name; they are
    // merely inactive.
    EXPECT_FALSE(ViewNamed("B")->gameObject().ActiveSelf());
    EXPECT_FALSE(ViewNamed("C")->gameObject().ActiveSelf());
}

TEST_F(ViewManagerTest, GoBackHidesTheCurrentViewAndShowsTheOneBelowWithoutParameters) {
    views->Show("A");
    // B gets a parameter here so that the empty list after GoBack proves the old parameters are
    // not passed again.
    views->ShowWithParams("B", {1});
    views->Show("C");
    journal.clear();
    views->GoBack();
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    EXPECT_TRUE(views->CurrentShow("B"));
    EXPECT_EQ(journal, (Names{"C hide", "B show"}));
    EXPECT_TRUE(ViewNamed("B")->shows.back().empty());
    // View::GoBack, as a layout's button calls it, does the same.
    ViewNamed("B")->GoBack();
    EXPECT_EQ(StackNames(), (Names{"A"}));
}

TEST_F(ViewManagerTest, GoBackWithNothingBelowWarnsAndChangesNothing) {
    // The stack is still empty: the first of the three warnings counted at the end.
    views->GoBack();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "GoBack - there is no view to go back to"));
    views->Show("A");
    journal.clear();
    views->GoBack();
    EXPECT_EQ(StackNames(), (Names{"A"}));
    EXPECT_TRUE(views->CurrentShow("A"));
    EXPECT_TRUE(journal.empty());
    // After HideCurrentView there is no current view to leave.
    views->Show("B");
    views->HideCurrentView();
    // A lies below B on the stack, but with no current view GoBack still refuses, and the stack
    // stays A, B.
    views->GoBack();
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    EXPECT_EQ(views->CurrentView(), nullptr);
    // One warning each for an empty stack, a stack of one and no current view.
    EXPECT_EQ(log.Count(LogLevel::Warning, "GoBack"), 3);
}

TEST_F(ViewManagerTest, ShowingTheCurrentViewAgainDoesNothing) {
    views->ShowWithParams("A", {1});
    journal.clear();
    // The call still returns the view, but the new parameters are dropped: the last recorded show
    // holds 1, not 2.
    EXPECT_EQ(views->ShowWithParams("A", {2}), ViewNamed("A"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(FirstInt(ViewNamed("A")->shows.back()), 1);
}

TEST_F(ViewManagerTest, AShowAlwaysViewStaysVisibleUnderTheNextAndIsStillStacked) {
    // The second argument gives the layout a hide animation, the third sets showAlways.
    ViewPrefab("Hud", false, true);
    views->Show("Hud");
    views->Show("A");
    EXPECT_TRUE(ViewNamed("Hud")->gameObject().ActiveSelf());
    EXPECT_EQ(ViewNamed("Hud")->hides, 0);
    EXPECT_EQ(StackNames(), (Names{"Hud", "A"}));
    // GoBack hides the current view whatever its showAlways; HideCurrentView keeps it.
    views->GoBack();
    EXPECT_TRUE(views->CurrentShow("Hud"));
    // Hud stays both visible and current, so B is stacked on top of it and the last GoBack has Hud
    // to return to.
    views->HideCurrentView();
    EXPECT_TRUE(views->CurrentShow("Hud"));
    views->Show("B");
    views->GoBack();
    EXPECT_EQ(ViewNamed("Hud")->shows.size(), 3u) << "shown, then shown again by each GoBack";
}

TEST_F(ViewManagerTest, HideAllHidesEveryStackedViewAndTheCurrentOneStaysCurrent) {
    ViewPrefab("Hud", true, true);
    ViewPrefab("Menu", true);
    views->Show("Hud");
    views->Show("Menu");
    // Both layouts are animated and an animated hide leaves the object active for some frames, so
    // the argument that hides at once is what lets the next lines check without running a frame.
    views->HideAll(true);
    EXPECT_FALSE(ViewNamed("Hud")->gameObject().ActiveSelf()) << "at once, showAlways too";
    EXPECT_FALSE(ViewNamed("Menu")->gameObject().ActiveSelf());
    EXPECT_EQ(StackNames(), (Names{"Hud", "Menu"}));
    // HideAll keeps Menu current, so this is a show of the current view and does nothing.
    // HideCurrentView differs: it clears the current view, and the next Show works.
    views->Show("Menu");
    EXPECT_FALSE(ViewNamed("Menu")->gameObject().ActiveSelf()) << "still current: not shown again";
}

TEST_F(ViewManagerTest, HideCurrentViewThenShowShowsItAgainWithTheStackUnchanged) {
    views->Show("A");
    views->Show("B");
    views->HideCurrentView();
    EXPECT_EQ(views->CurrentView(), nullptr);
    EXPECT_FALSE(ViewNamed("B")->gameObject().ActiveSelf());
    // With no current view this is not a repeated show. B is already on top of the stack, so
    // nothing is cut off or added.
    views->Show("B");
    EXPECT_TRUE(ViewNamed("B")->gameObject().ActiveSelf());
    EXPECT_EQ(ViewNamed("B")->shows.size(), 2u);
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
}

TEST_F(ViewManagerTest, UnknownViewsLogTheirExactLineAndGiveNone) {
    EXPECT_EQ(views->Show("Nope"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ShowView - Nope view does not exist!!"));
    views->Show("A");
    // B has a registered layout but was not shown yet, so there is no loaded view to find.
    EXPECT_EQ(views->FindView<View>("B"), nullptr) << "FindView never loads";
    EXPECT_TRUE(log.Has(LogLevel::Error, "FindView - B view does not exist!!"));
    views->HideView("Nope");
    EXPECT_TRUE(log.Has(LogLevel::Error, "HideView - Nope view does not exist!!"));
    EXPECT_FALSE(views->CurrentShow("Nope"));
    EXPECT_EQ(StackNames(), (Names{"A"}));
    EXPECT_FALSE(log.Has(LogLevel::Error, "Instantiate")) << "a missing layout ends the load silently";
}

TEST_F(ViewManagerTest, ALayoutWhoseNameDiffersIsFiledUnderItsOwnName) {
    // The layout is found under "Odd", but the view inside it is named "Other".
    ViewPrefab("Odd", false, false, "Other");
    EXPECT_EQ(views->Show("Odd"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ShowView - Odd view does not exist!!"));
    auto* other = views->FindView<test::ProbeView>("Other");
    ASSERT_NE(other, nullptr);
    // The load itself succeeded, so the view exists, but it is left hidden and off the stack.
    EXPECT_FALSE(other->gameObject().ActiveSelf());
    EXPECT_TRUE(views->ViewStack().empty());
    // No layout is registered as "Other", so this can only succeed with the view loaded earlier.
    EXPECT_EQ(views->Show("Other"), other);
}

TEST_F(ViewManagerTest, ALoadedViewIsTheManagersLastChildAndFillsItsRectangle) {
    views->Show("A");
    views->Show("B");
    auto* b = ViewNamed("B");
    EXPECT_EQ(b->gameObject().Parent(), viewsRoot);
    // A took index 0, so index 1 means B was added after it.
    EXPECT_EQ(b->gameObject().SiblingIndex(), 1);
    auto& rect = platform::RectTransform::Of(b->gameObject());
    EXPECT_EQ(rect.ScreenRect(), (platform::Rect{0, 0, 1080, 1920}));
    // A layout root without a rectangle fills the manager too.
    platform::Resources::RegisterPrefab("UI/Views/BareView", [](platform::GameObject& root) {
        root.AddComponent<View>([](View& v) { v.name = "Bare"; });
    });
    // The view's name plus "View" gives the layout's path: "Bare" loads UI/Views/BareView.
    View* bare = views->Show("Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(platform::RectTransform::Of(bare->gameObject()).ScreenRect(), (platform::Rect{0, 0, 1080, 1920}));
    // The wrong type is a programming error the caller sees as none.
    EXPECT_EQ(views->FindView<LoadingView>("A"), nullptr);
}

TEST_F(ViewManagerTest, ViewsOnActiveNodesAreRegisteredAndHiddenAtStart) {
    // A fresh manager with views already below it.
    platform::Engine::Reset();
    // Calls the base set-up, not this fixture's, because the latter runs the first frame, and the
    // views below must be in place before that frame registers them.
    UiTestScene::SetUp();
    auto* menu = Stretched("Menu", viewsRoot)->AddComponent<test::ProbeView>([](test::ProbeView& v) { v.name = "Menu"; });
    auto* off = Stretched("Off", viewsRoot);
    off->AddComponent<test::ProbeView>([](test::ProbeView& v) { v.name = "Off"; });
    off->SetActive(false);
    Frames(1);
    EXPECT_EQ(views->Registered("Menu"), menu);
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    EXPECT_EQ(views->Registered("Off"), nullptr) << "inactive views are found only by loading";
}

TEST_F(ViewManagerTest, AnAnimatedViewFadesOutAndOnClosedRunsAtOnceEitherWay) {
    ViewPrefab("Fade", true);
    views->Show("Fade");
    auto* fade = ViewNamed("Fade");
    auto* plain = static_cast<test::ProbeView*>(views->Show("A"));
    // Fade was already hidden once, when A came. The callbacks are set after that, so only the
    // later hides are counted.
    int closedFade = 0, closedPlain = 0;
    fade->onClosed = [&] { ++closedFade; };
    plain->onClosed = [&] { ++closedPlain; };
    views->Show("B");  // hides A, without an element: at once
    EXPECT_EQ(closedPlain, 1);
    EXPECT_FALSE(plain->gameObject().ActiveSelf());
    views->Show("Fade");
    views->Show("C");  // hides Fade with its animation
    // No frame has run since the hide began: the callback does not wait for the fade to end.
    EXPECT_EQ(closedFade, 1);
    EXPECT_TRUE(fade->gameObject().ActiveSelf());
    // While fading out the object is still active but the view no longer counts as showing, so the
    // two must not be used interchangeably.
    EXPECT_FALSE(fade->IsShowing());
    Frames(15);
    EXPECT_FALSE(fade->gameObject().ActiveSelf());
}

TEST_F(ViewManagerTest, ActiveAndDeactiveShowAndHideTheCurrentViewAndTheBackground) {
    auto* back = Stretched("Background", viewsRoot)->AddComponent<platform::UIElement>();
    views->background = back;
    views->Show("A");
    views->Deactive();
    // The background is an element that hides over time, so it is still in its hiding state, while
    // A has no animation and is inactive already.
    EXPECT_EQ(back->GetState(), platform::UIElement::State::Hiding);
    EXPECT_FALSE(ViewNamed("A")->gameObject().ActiveSelf());
    views->Active();
    EXPECT_TRUE(back->IsVisible());
    EXPECT_TRUE(ViewNamed("A")->gameObject().ActiveSelf());
    EXPECT_TRUE(ViewNamed("A")->shows.back().empty());
    EXPECT_NE(views->CameraUI(), nullptr);
    EXPECT_EQ(views->Canvas(), ui->GetComponent<platform::Canvas>());
}

}  // namespace
}  // namespace gatehold
