/*
 * Tests the dialog manager on four small prefabs: two ordinary dialogs, one that stays on top and
 * one that HideAllDialogs spares. Dialogs are opened by name, then hidden by call or by a tap at a
 * fixed screen point, and the tests look at the showing list, the sorting orders and the active
 * flags. Event order is read from one journal, which the probe dialogs' hooks and the manager's
 * events both write to. Hiding changes IsShown at once, while the object stays active until its
 * animation ends, so tests step frames before checking the latter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "presentation/views/ConfirmationDialog.h"
#include "tests/presentation/UiTestScene.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::EventSystem;
using platform::LogLevel;
using Names = std::vector<std::string>;

class DialogManagerTest : public test::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        DialogPrefab("A");
        DialogPrefab("B");
        // The second argument makes a dialog always-top; the third, used for Sticky, keeps it open
        // through HideAllDialogs.
        DialogPrefab("Top", true);
        DialogPrefab("Sticky", false, true);
        Frames(1);
    }
    // Gives null when the name is unknown or the dialog is not a probe; the tests use the result
    // unchecked, so open only the prefabs registered above.
    test::ProbeDialog* Open(const std::string& name) { return dynamic_cast<test::ProbeDialog*>(dialogs->Show(name)); }
    static int Order(Dialog* d) { return d->GetCanvas()->EffectiveSortingOrder(); }
    // Call this before the Open or Hide under test, since earlier events are not recorded. The
    // probes write their own hooks to the same journal, which makes the order of hooks and events
    // comparable.
    void Watch() {
        dialogs->onDialogWillShow.Add([this](Dialog* d) { journal.push_back(d->name + " event will show"); });
        dialogs->onDialogShown.Add([this](Dialog* d) { journal.push_back(d->name + " event shown"); });
        dialogs->onDialogWillHide.Add([this](Dialog* d) { journal.push_back(d->name + " event will hide"); });
        dialogs->onDialogHided.Add([this](Dialog* d) {
            // Whether the dialog is listed is read inside the event, because afterwards only the
            // final state could be seen.
            journal.push_back(d->name + " event hided, listed " + std::to_string(Listed(d)));
        });
    }
    bool Listed(Dialog* d) const {
        for (auto& s : dialogs->ShowingDialogs())
            if (s == d) return true;
        return false;
    }
    // The middle of the screen, where every test dialog's panel is.
    static constexpr platform::Vector2 kInside{540, 960};
    // Near the corner that anchor (0, 0) stands for: off the panels, but still on a dialog's
    // full-screen backdrop.
    static constexpr platform::Vector2 kOutside{100, 100};
    test::LogRecorder log;
};

TEST_F(DialogManagerTest, TheLastShownSortsInFrontOfItsKindAndAlwaysTopAboveAll) {
    // Top is opened first on purpose: if only the order of showing counted, it would end up behind
    // A and B.
    auto* top = Open("Top");
    auto* a = Open("A");
    auto* b = Open("B");
    EXPECT_EQ(ShowingNames(), (Names{"Top", "A", "B"}));
    // Sibling index + 1, or + 1000 for alwaysTop.
    EXPECT_EQ(Order(a), a->gameObject().SiblingIndex() + 1);
    // With sibling indices 0, 1 and 2 the orders are 1000 for Top, 2 for A and 3 for B. Top stays
    // in front as long as no other dialog's index is 999 or more above its own.
    EXPECT_EQ(Order(top), top->gameObject().SiblingIndex() + 1000);
    EXPECT_LT(Order(a), Order(b));
    EXPECT_GT(Order(top), Order(b));
    // Showing A again brings it back to the front; the list keeps the first-show order.
    Open("A");
    EXPECT_GT(Order(a), Order(b));
    EXPECT_GT(Order(top), Order(a));
    EXPECT_EQ(ShowingNames(), (Names{"Top", "A", "B"}));
    // The UI sees the same order: a tap in the middle lands on the top-most panel.
    EXPECT_TRUE(EventSystem::Raycast(kInside)->IsChildOf(&top->gameObject()));
}

TEST_F(DialogManagerTest, AReshownDialogRunsItsHooksAndEventsAgainAndIsListedOnce) {
    Watch();
    auto* a = Open("A");
    EXPECT_FALSE(a->listedDuringWillShow) << "not yet listed during the first OnWillShow";
    // The manager's events enclose the dialog's own hooks, and all four entries are there before
    // any frame is stepped.
    EXPECT_EQ(journal, (Names{"A event will show", "A will show", "A shown", "A event shown"}));
    journal.clear();
    // A is still open here, so showing it again must reuse the instance and run everything again
    // without a hide in between.
    EXPECT_EQ(Open("A"), a);
    EXPECT_EQ(journal, (Names{"A event will show", "A will show", "A shown", "A event shown"}));
    EXPECT_EQ(a->willShows, 2);
    EXPECT_EQ(ShowingNames(), (Names{"A"}));
    EXPECT_TRUE(a->IsShown());
}

TEST_F(DialogManagerTest, OnClosedRunsWhileListedAndOnDialogHidedAfter) {
    Watch();
    auto* a = Open("A");
    a->onClosed = [&] { journal.push_back("A closed, listed " + std::to_string(Listed(a))); };
    journal.clear();
    a->Hide();
    // The journal is complete right after Hide, so neither onClosed nor the manager's events wait
    // for the animation.
    EXPECT_EQ(journal, (Names{"A event will hide", "A closed, listed 1", "A event hided, listed 0"}));
    EXPECT_FALSE(a->IsShown());
    journal.clear();
    // The first hide is still animating at this point; forcing it to finish must not report the
    // closing a second time.
    a->Hide(true);
    EXPECT_TRUE(journal.empty()) << "hiding twice is harmless";
}

TEST_F(DialogManagerTest, HideAllDialogsHidesEveryOneButTheShowAlways) {
    auto* a = Open("A");
    auto* b = Open("B");
    auto* sticky = Open("Sticky");
    // Two neighbours in the list: walking the live list would skip the second.
    dialogs->HideAllDialogs();
    EXPECT_FALSE(a->IsShown());
    EXPECT_FALSE(b->IsShown());
    EXPECT_TRUE(sticky->IsShown());
    EXPECT_EQ(ShowingNames(), (Names{"Sticky"}));
    // Long enough for the hide animation to finish, after which the object is switched off.
    Frames(15);
    EXPECT_FALSE(a->gameObject().ActiveSelf()) << "hidden with animation";
    EXPECT_TRUE(sticky->gameObject().ActiveSelf());
}

TEST_F(DialogManagerTest, ATapOutsideThePanelClosesTheDialogAndATapInsideDoesNot) {
    auto* a = Open("A");
    EventSystem::Tap(kInside);
    EXPECT_TRUE(a->IsShown());
    EventSystem::Tap(kOutside);
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(a->gameObject().ActiveSelf()) << "closing with its animation";
    Frames(15);
    EXPECT_FALSE(a->gameObject().ActiveSelf());
}

TEST_F(DialogManagerTest, WithoutCloseOnTouchOutsideOrAContainerTapsNeverClose) {
    auto* a = Open("A");
    a->closeOnTouchOutside = false;
    EventSystem::Tap(kOutside);
    EXPECT_TRUE(a->IsShown());
    // Switched back on so that the missing container alone is what keeps the dialog open in the
    // second half.
    a->closeOnTouchOutside = true;
    a->container = nullptr;
    EventSystem::Tap(kOutside);
    EXPECT_TRUE(a->IsShown());
}

TEST_F(DialogManagerTest, AButtonOutsideThePanelTakesItsTapAndTheDialogStays) {
    auto* a = Open("A");
    auto* close = Stretched("Close", &a->gameObject());
    auto& rect = platform::RectTransform::Of(*close);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    // With anchors and pivot at (0, 0), the button covers 0 to 200 on both axes, so kOutside at
    // (100, 100) hits its middle.
    rect.SetSizeDelta({200, 200});
    close->AddComponent<platform::Image>();
    int clicks = 0;
    close->AddComponent<platform::Button>()->onClick.Add([&] { ++clicks; });
    EventSystem::Tap(kOutside);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(a->IsShown());
}

TEST_F(DialogManagerTest, OnlyTheTopDialogTakesTheTap) {
    auto* a = Open("A");
    auto* b = Open("B");
    EventSystem::Tap(kOutside);
    EXPECT_FALSE(b->IsShown());
    EXPECT_TRUE(a->IsShown()) << "the tap landed on B's backdrop, above A";
    // B has to finish its animation and become inactive, or its backdrop would still be above A
    // for the next tap.
    Frames(15);
    EventSystem::Tap(kOutside);
    EXPECT_FALSE(a->IsShown());
}

TEST_F(DialogManagerTest, UnknownDialogsLogTheirExactLineAndGiveNone) {
    EXPECT_EQ(dialogs->Show("Nope"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ShowDialog - Nope dialog does not exist!!"));
    EXPECT_EQ(dialogs->FindDialog("Nada"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "FindDialog - Nada dialog does not exist!!"));
    EXPECT_TRUE(dialogs->ShowingDialogs().empty());
    // Found (and loaded) without showing; the wrong class gives none without a log line.
    auto* b = dialogs->FindDialog<test::ProbeDialog>("B");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsShown());
    EXPECT_FALSE(b->gameObject().ActiveSelf());
    // Counted before the lookup so that a line logged for the class mismatch would show up.
    const size_t lines = log.lines.size();
    EXPECT_EQ(dialogs->FindDialog<ConfirmationDialog>("B"), nullptr);
    EXPECT_EQ(log.lines.size(), lines);
}

TEST_F(DialogManagerTest, ALayoutWhoseNameDiffersIsFiledUnderItsOwnName) {
    platform::Resources::RegisterPrefab("UI/Dialogs/OddDialog", [](platform::GameObject& root) {
        root.AddComponent<platform::RectTransform>()->Stretch();
        root.AddComponent<Dialog>([](Dialog& d) { d.name = "Other"; });
    });
    // The prefab is found from the name Odd, as UI/Dialogs/ plus the name plus Dialog, but the
    // loaded dialog is filed as Other, so the lookup of Odd still fails.
    EXPECT_EQ(dialogs->Show("Odd"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ShowDialog - Odd dialog does not exist!!"));
    // No prefab is registered for Other; it is found only because the failed Show above has
    // already loaded it, so the order of these calls matters.
    EXPECT_NE(dialogs->FindDialog("Other"), nullptr);
}

}  // namespace
}  // namespace gatehold
