// The in-match tutorial: its three steps in the order a new player meets them, the saved step,
// the tries of the first matches and the full-board merge hint after the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hub/GameBroker.h"
#include "battle/tutorial/TutorialHandler.h"
#include "battle/views/UIInGameDeck.h"
#include "battle/views/UIIngameHero.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "platform/ui/Button.h"
#include "progression/TriggerManager.h"
#include "tests/battle/views/MatchViewFixture.h"

namespace gatehold::test {
namespace {

// Fixture that builds a three-card deck bar and a tutorial object by hand under the fixture's
// canvas, so a test can move the local board and read what the hand points at. The order of SetUp
// matters: the cards exist before the bar component, the bar exists before the SetUp notice that
// binds deck entries to cards, and the handler comes last, with its container and hand already
// made.
class TutorialTest : public MatchViewFixture {
protected:
    void SetUp() override {
        MatchViewFixture::SetUp();
        save = UserSaveData::Ins();
        ASSERT_NE(save, nullptr);
        // Cards of the three deck entries.
        platform::GameObject* bar = platform::GameObject::Create("Deck", ui);
        platform::RectTransform::Of(*bar);
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* root = platform::GameObject::Create("Hero" + std::to_string(i), bar);
            // The cards stand side by side: x is -200, 0 and 200 for cards 0, 1 and 2.
            platform::RectTransform::Of(*root).SetAnchoredPosition({-200.0f + 200.0f * static_cast<float>(i), -800});
            platform::GameObject* buy = platform::GameObject::Create("Buy", root);
            platform::RectTransform::Of(*buy);
            buy->AddComponent<platform::Button>();
            platform::GameObject* up = platform::GameObject::Create("LevelUp", root);
            platform::RectTransform::Of(*up).SetAnchoredPosition({0, -100});
            auto* upButton = up->AddComponent<platform::Button>();
            cards.push_back(root->AddComponent<UIIngameHero>([&](UIIngameHero& w) { w.levelUpButton = upButton; }));
        }
        bar->AddComponent<UIInGameDeck>();
        GameBroker::Notify(GameBroker::Scope::SetUp);
        platform::GameObject* tutorial = platform::GameObject::Create("Tutorial", ui);
        platform::RectTransform::Of(*tutorial).Stretch();
        platform::GameObject* container = platform::GameObject::Create("Container", tutorial);
        platform::RectTransform::Of(*container);
        hand = platform::GameObject::Create("Hand", container);
        hand->SetActive(false);
        handler = tutorial->AddComponent<TutorialHandler>([&](TutorialHandler& h) {
            h.container = container;
            h.handObject = hand;
        });
    }
    // Runs the engine for `s` seconds in frames of 1/60 s. The added 0.5 rounds to the nearest
    // frame, so 0.15 s gives 9 frames and 1.05 s gives 63, even if the product lands just below a
    // whole number.
    static void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) platform::Engine::Step(1.0 / 60.0);
    }
    // Puts the hand's state into one comparable string: "hidden", or the step followed by a tap
    // part, a drag part or both, such as "step 2 drag 0->1". A target is named by its direct
    // parent and itself, which is enough here because the cards have different names. A negative
    // fromSlot means there is no drag.
    std::string Shown() const {
        if (!handler->HandShown()) return "hidden";
        const TutorialHandler::Pointing& p = handler->Showing();
        std::string what = "step " + std::to_string(p.step);
        if (const platform::GameObject* target = p.tapTarget.Get())
            what += " tap " + target->Parent()->Name() + "/" + target->Name();
        if (p.fromSlot >= 0) what += " drag " + std::to_string(p.fromSlot) + "->" + std::to_string(p.toSlot);
        return what;
    }

    UserSaveData* save = nullptr;
    std::vector<UIIngameHero*> cards;
    platform::GameObject* hand = nullptr;
    TutorialHandler* handler = nullptr;
};

TEST_F(TutorialTest, ANewPlayerMeetsTheThreeStepsInOrderAsTheyAct) {
    ASSERT_EQ(save->tutorialStep, 0);
    local->StartPlay();
    EXPECT_EQ(Shown(), "hidden");
    Seconds(0.15);
    const std::string first = Shown();
    // "step 1 tap " is 11 characters long. Which card the hand picks is left open; the test fixes
    // just the step and that the target is a buy button.
    EXPECT_EQ(first.substr(0, 11), "step 1 tap ") << first;
    EXPECT_EQ(first.substr(first.size() - 4), "/Buy") << "the hand taps a deck card";

    // Plenty of gold, so that price can't be the reason a purchase is refused.
    local->Gold = 1000;
    ASSERT_TRUE(local->BuyHero(kEmber, SlotOf(*local, 0)));
    EXPECT_EQ(Shown(), "hidden") << "buying hides the step";
    EXPECT_EQ(save->tutorialStep, 1);
    // The two waits bracket the 3 s delay: 174 frames (2.9 s) still show nothing, and 12 more
    // bring the total to 3.1 s.
    Seconds(2.9);
    EXPECT_EQ(Shown(), "hidden");
    Seconds(0.2);
    EXPECT_EQ(Shown().substr(0, 6), "step 1") << "no pair yet: step 1 again 3 s later";

    // A second hero of the same type makes the pair that step 2 needs, so the hand moves on from
    // step 1.
    ASSERT_TRUE(local->BuyHero(kEmber, SlotOf(*local, 1)));
    Seconds(1.05);
    EXPECT_EQ(Shown(), "step 2 drag 0->1") << "a pair: the hand drags the first onto the second";

    ASSERT_TRUE(local->DoMergeHero(HeroOn(*local, 0), HeroOn(*local, 1)));
    // The last saved step checked was 1, so the merge passes over 2 and leaves the player at step
    // 3.
    EXPECT_EQ(save->tutorialStep, 3);
    EXPECT_EQ(Shown(), "hidden");
    // Step 3 asks for a level-up, so gold is filled up again after the purchases and the change is
    // announced with a Gold notice.
    local->Gold = 1000;
    GameBroker::Notify(GameBroker::Scope::Gold);
    Seconds(0.05);
    EXPECT_EQ(Shown(), "step 3 tap Hero0/LevelUp") << "the card of the type on the board";

    // kEmber is the first deck entry, so its card is cards[0]. Pressing the real button takes the
    // same way in as a player's tap.
    cards[0]->levelUpButton->Press();
    EXPECT_EQ(save->tutorialStep, 4);
    EXPECT_TRUE(TutorialHandler::Ended());
    EXPECT_EQ(Shown(), "hidden");
    EXPECT_TRUE(save->dirty);
}

TEST_F(TutorialTest, ALevelUpBeforeAnyMergeEndsTheTutorialForTheMatch) {
    local->StartPlay();
    Seconds(0.15);
    local->Gold = 1000;
    GameBroker::Notify(GameBroker::Scope::Gold);
    // Nothing has been bought or merged, and the saved step still goes straight from 0 to 4.
    cards[2]->levelUpButton->Press();
    EXPECT_EQ(save->tutorialStep, 4);
    EXPECT_EQ(Shown(), "hidden");
}

TEST_F(TutorialTest, AStepIsShownOnlyFromTheSavedStepOrTheOneBeforeItAndOneAtATime) {
    struct Case {
        int32_t saved;
        int32_t step;
        bool shown;
    };
    // A step shows when the saved step equals it or is one less: step 2 shows from 1, but not from
    // 0 (too early) or 3 (already past).
    for (const Case& c : {Case{0, 1, true}, Case{1, 1, true}, Case{1, 2, true}, Case{0, 2, false}, Case{3, 2, false}, Case{2, 3, true},
                          Case{3, 3, true}, Case{1, 3, false}}) {
        // Drops whatever the case before left prepared or showing. The saved step is written
        // afterwards, so the case starts from exactly the value in its row.
        TutorialHandler::CancelStep(0, false);
        save->tutorialStep = c.saved;
        local->Gold = 1000;
        // Step 2 needs a pair to drag, so the board is set up anew with a one-entry deck and two
        // kEmber are bought onto slots 0 and 1.
        if (c.step == 2) {
            local->Stop();
            local->SetUp([] {
                std::vector<HeroData> deck;
                deck.emplace_back(kEmber, 1);
                return deck;
            }());
            local->Prepare();
            local->BuyHero(kEmber, SlotOf(*local, 0));
            local->BuyHero(kEmber, SlotOf(*local, 1));
            // The purchases move the tutorial themselves: they can raise the saved step and
            // prepare a step of their own. Both effects are undone before the step under test is
            // asked for.
            TutorialHandler::CancelStep(0, false);
            save->tutorialStep = c.saved;
        }
        TutorialHandler::PreparePlayStep(c.step, 0);
        Seconds(0.05);
        // (A card's redraw may ask for step 3 of its own; only the step asked for counts here.)
        EXPECT_EQ(handler->HandShown() && handler->Showing().step == c.step, c.shown) << "saved " << c.saved << ", step " << c.step;
    }
    // While a step shows no other is prepared.
    TutorialHandler::CancelStep(0, false);
    // With 1 saved, both step 1 and step 2 would be allowed, so only the request already waiting
    // can keep step 2 away.
    save->tutorialStep = 1;
    // The second argument is the delay in seconds. Step 1 waits a second, and step 2, asked for
    // without delay, would appear within the 3 frames below if it were taken.
    TutorialHandler::PreparePlayStep(1, 1);
    TutorialHandler::PreparePlayStep(2, 0);
    Seconds(0.05);
    EXPECT_FALSE(handler->HandShown());
    Seconds(1);
    EXPECT_EQ(handler->Showing().step, 1);
}

TEST_F(TutorialTest, TheSavedStepNeverGoesBackAndAJumpOnlyLeadsOn) {
    struct Case {
        int32_t saved;
        int32_t step;
        bool jump;
        int32_t after;
    };
    // Without a jump the saved step becomes the larger of itself and `step`; with one, the larger
    // of itself and `step` + 1. So 2 saved with step 1 stays 2, and 1 saved with step 2 and a jump
    // becomes 3.
    for (const Case& c : {Case{0, 1, false, 1}, Case{2, 1, false, 2}, Case{1, 2, true, 3}, Case{2, 2, true, 3}, Case{3, 2, true, 3},
                          Case{2, 3, true, 4}, Case{0, 3, true, 4}}) {
        save->tutorialStep = c.saved;
        TutorialHandler::CancelStep(c.step, c.jump);
        EXPECT_EQ(save->tutorialStep, c.after) << c.saved << " " << c.step << " " << c.jump;
    }
}

TEST_F(TutorialTest, ThreeMatchesTeachTheStepsThenTheTutorialEndsForGoodAndArmsTheAdRemovalPopups) {
    ASSERT_EQ(save->tutorialTimes, 3);
    ASSERT_EQ(UserProperty::RemoveAds().AsInt(), 0);
    // Three tries are left at the start, so these two calls leave 2 and then 1, and each sets the
    // finished step 4 back to 0.
    for (int32_t left : {2, 1}) {
        save->tutorialStep = 4;
        TutorialHandler::ResetTutorial();
        EXPECT_EQ(save->tutorialTimes, left);
        EXPECT_EQ(save->tutorialStep, 0) << "the next match teaches from step 1";
        EXPECT_FALSE(TriggerManager::IsOn(TutorialHandler::kTriggerOfferRemoveAds));
    }
    // The last try, from 1 to 0: the step now stays at 4 and both triggers go on.
    save->tutorialStep = 4;
    TutorialHandler::ResetTutorial();
    EXPECT_EQ(save->tutorialTimes, 0);
    EXPECT_EQ(save->tutorialStep, 4);
    EXPECT_TRUE(TriggerManager::IsOn(TutorialHandler::kTriggerActiveRemoveAds));
    EXPECT_TRUE(TriggerManager::IsOn(TutorialHandler::kTriggerOfferRemoveAds));
    TutorialHandler::ResetTutorial();
    EXPECT_EQ(save->tutorialTimes, 0) << "no tries below none";
    EXPECT_EQ(save->tutorialStep, 4);
}

TEST_F(TutorialTest, AfterTheTutorialTheMergeHintShowsWhenAPurchaseFillsTheBoardWhileHintsLast) {
    // 4 is the step of a finished tutorial, so a hand shown from here on belongs to the merge
    // hint. One hint is left, and two slots make the second purchase fill the board.
    save->tutorialStep = 4;
    save->guideMergeHero = 1;
    local->MaxSlot = 2;
    local->Gold = 1000;
    ASSERT_TRUE(local->BuyHero(kEmber, SlotOf(*local, 0)));
    EXPECT_FALSE(handler->HandShown()) << "a free slot is left";
    ASSERT_TRUE(local->BuyHero(kEmber, SlotOf(*local, 1)));
    // No frame is stepped since the purchase: the hint has to be up when BuyHero returns.
    EXPECT_TRUE(handler->HandShown());
    EXPECT_TRUE(handler->GuidingMergeFullSlot);
    EXPECT_EQ(handler->Showing().fromSlot, 0);
    EXPECT_EQ(handler->Showing().toSlot, 1);
    ASSERT_TRUE(local->DoMergeHero(HeroOn(*local, 0), HeroOn(*local, 1)));
    EXPECT_FALSE(handler->HandShown());
    EXPECT_EQ(save->guideMergeHero, 0);
    // No hints left: a full board with a pair shows nothing.
    local->MaxSlot = 3;
    // The merged hero still takes one of the three slots, so these two purchases fill the board
    // again and give it a new pair; the used-up hint count is what keeps the hand hidden.
    ASSERT_TRUE(local->BuyHero(kEmber, SlotOf(*local, 0)));
    ASSERT_TRUE(local->BuyHero(kEmber, SlotOf(*local, 2)));
    EXPECT_FALSE(handler->HandShown());
}

}  // namespace
}  // namespace gatehold::test
