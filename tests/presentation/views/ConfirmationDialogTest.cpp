/*
 * Runs the confirmation dialog in its shipped layout and checks which callbacks fire, in what
 * order, and which texts are on screen. Tests open it through the overloads of Show or through the
 * manager's ShowWithParams, then answer it by tapping a button or calling OnConfirm directly.
 * Opening the dialog again gives the same instance, so several tests first leave a callback or
 * text behind and then check what the next opening keeps or drops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "presentation/views/ConfirmationDialog.h"
#include "tests/presentation/UiTestScene.h"

namespace gatehold {
namespace {

using platform::EventSystem;
using Names = std::vector<std::string>;

// The shipped "Confirmation" layout (config/Prefabs/UI/Dialogs/ConfirmationDialog.json).
class ConfirmationDialogTest : public test::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Frames(1);
    }
    static void TapOn(platform::Component* part) {
        // The tap goes to a screen position, not to the button itself, so a button that is covered
        // or misplaced fails the test.
        EventSystem::Tap(platform::RectTransform::Of(part->gameObject()).ScreenCenter());
    }
};

TEST_F(ConfirmationDialogTest, TheShippedLayoutIsWiredByItsPaths) {
    auto* dialog = dialogs->FindDialog<ConfirmationDialog>("Confirmation");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->titleText);
    ASSERT_TRUE(dialog->confirmButton);
    ASSERT_TRUE(dialog->cancelButton);
    ASSERT_TRUE(dialog->container);
    EXPECT_EQ(dialog->titleText->text, "Confirm");
    EXPECT_EQ(dialog->confirmButton->gameObject().Name(), "Yes");
}

TEST_F(ConfirmationDialogTest, ConfirmRunsItsCallbackFirstThenClosesAtOnce) {
    bool shownDuringCallback = false;
    int cancels = 0;
    auto* dialog = ConfirmationDialog::Show(
        "Confirmation", "Buy?", "Spend 100 coins?",
        [&] { shownDuringCallback = DialogManager::Ins()->FindDialog("Confirmation")->IsShown(); }, [&] { ++cancels; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText->text, "Buy?");
    EXPECT_EQ(dialog->descriptionText->text, "Spend 100 coins?");
    TapOn(dialog->confirmButton.Get());
    // True only if the callback ran and the dialog was still shown at that moment; a dialog closed
    // first would leave it false.
    EXPECT_TRUE(shownDuringCallback);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->gameObject().ActiveSelf()) << "closed at once, not animated";
    EXPECT_EQ(cancels, 0);
}

TEST_F(ConfirmationDialogTest, CancelRunsTheCancelCallbackThenClosesAtOnce) {
    Names calls;
    auto* dialog = ConfirmationDialog::Show("Confirmation", "T", "D", [&] { calls.push_back("confirm"); },
                                            [&] { calls.push_back("cancel"); });
    dialog->onClosed = [&] { calls.push_back("closed"); };
    TapOn(dialog->cancelButton.Get());
    EXPECT_EQ(calls, (Names{"cancel", "closed"}));
    EXPECT_FALSE(dialog->gameObject().ActiveSelf());
}

TEST_F(ConfirmationDialogTest, OpeningWithOnlyAConfirmCallbackDropsAnEarlierCancel) {
    int cancels = 0, confirms = 0;
    auto* first = ConfirmationDialog::Show("Confirmation", "Old title", "Old text", nullptr, [&] { ++cancels; });
    // The confirm callback is null here, so this also checks that confirming without one simply
    // closes. The cancel callback has not run and could leak into the next opening.
    first->OnConfirm();
    auto* again = ConfirmationDialog::Show("Confirmation", [&] { ++confirms; });
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->titleText->text, "Old title") << "no texts given: the texts stay";
    TapOn(again->cancelButton.Get());
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(again->IsShown());
    ConfirmationDialog::Show("Confirmation", [&] { ++confirms; })->OnConfirm();
    EXPECT_EQ(confirms, 1);
}

TEST_F(ConfirmationDialogTest, TheNoticeFormWritesTheTextsAndHasNoCallbacks) {
    int confirms = 0;
    // Hide(true) closes without an answer, so the question's confirm callback has not been used up
    // when the notice opens.
    ConfirmationDialog::Show("Confirmation", "Q", "D", [&] { ++confirms; }, nullptr)->Hide(true);
    auto* notice = ConfirmationDialog::Show(std::string("Saved"), std::string("Your progress is safe."));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->titleText->text, "Saved");
    EXPECT_EQ(notice->descriptionText->text, "Your progress is safe.");
    notice->OnConfirm();
    EXPECT_EQ(confirms, 0) << "the earlier question's callback does not run";
}

TEST_F(ConfirmationDialogTest, ParametersThatAreNotTextGiveAnEmptyTextAndNoneKeepsIt) {
    // 42 is a value of the wrong type and blanks the title. An empty std::any counts as not given,
    // so the description keeps the layout's own text.
    auto* dialog = dynamic_cast<ConfirmationDialog*>(dialogs->ShowWithParams("Confirmation", {42, std::any()}));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText->text, "");
    EXPECT_EQ(dialog->descriptionText->text, "Are you sure?");
    // Text is accepted both as a std::string and as a string literal, which std::any holds as a
    // const char*.
    dialogs->ShowWithParams("Confirmation", {std::string("A"), "B"});
    EXPECT_EQ(dialog->titleText->text, "A");
    EXPECT_EQ(dialog->descriptionText->text, "B");
}

TEST_F(ConfirmationDialogTest, AnotherDialogClassOrAMissingOneGivesNone) {
    DialogPrefab("Plain");
    // The layout exists but its dialog is of another class, so callers of Show must expect null
    // here as well as for an unknown name.
    EXPECT_EQ(ConfirmationDialog::Show("Plain", [] {}), nullptr);
    EXPECT_EQ(ConfirmationDialog::Show("Missing", "T", "D", nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace gatehold
