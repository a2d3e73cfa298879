/*
 * Drives the change-hero dialog with pointer input and checks what reaches UserSaveData. Open
 * shows the dialog for one hero and lets it run for some frames; the element paths then serve
 * scripted taps and drags, or give screen centres that are fed to EventSystem by hand. The drag in
 * progress is read through DragCardHandler's static accessors, both in mid-drag and after the
 * release, when nothing may be left over. Edits land in the hero ids of the deck in use, and that
 * save outlives a single case, so the looping tests reset the first deck and hide the dialog each
 * round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/tutorial/UITutorialHandTouch.h"
#include "framework/data/UserSaveData.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISoundLibrary.h"
#include "app/UiDump.h"
#include "progression/decks/ChangeHeroDeckDialog.h"
#include "progression/decks/DragCardHandler.h"
#include "progression/decks/UIDeck.h"
#include "progression/decks/UIDeckSlot.h"
#include "progression/decks/UIDraggableCard.h"
#include "tests/progression/decks/DeckFixture.h"

namespace gatehold::test {
namespace {

const std::string kCard = "ChangeHeroDeck/Panel/Card";
// Deck and slot count from 1 here, while the save's vectors count from 0: Slot(3, 1) shows
// decks[2].heroIds[0].
std::string Slot(int deck, int slot) {
    return "ChangeHeroDeck/Panel/Decks/Contents/Deck" + std::to_string(deck) + "/Slot" + std::to_string(slot);
}

class ChangeHeroDeckDialogTest : public DeckFixture {
protected:
    void SetUp() override {
        DeckFixture::SetUp();
        RegisterShippedDialogs({"ChangeHeroDeckDialog"});
        BuildUiRoot();
    }

    // The test data gives a hero's fragment the hero's id plus 100. The result is null when the
    // dialog is not shown or is of another type.
    ChangeHeroDeckDialog* Open(int32_t heroId) {
        auto* dialog = dynamic_cast<ChangeHeroDeckDialog*>(DialogManager::Ins()->ShowWithParams(
            "ChangeHeroDeck", {&HeroItem(heroId), &FragmentItem(heroId + 100)}));
        // Lets 30 frames pass, so that callers measure and tap the dialog well after it was shown
        // and not in its first frame.
        for (int i = 0; i < 30; ++i) Frame();
        return dialog;
    }

    // Gives the screen position that EventSystem takes. A path that finds nothing fails the test
    // with the lookup's own message and yields the zero vector, so the null element is not
    // dereferenced.
    static platform::Vector2 CentreOf(const std::string& path) {
        std::string error;
        platform::GameObject* element = app::UiDump::FindElement(path, error);
        EXPECT_NE(element, nullptr) << error;
        return element ? platform::RectTransform::Of(*element).ScreenCenter() : platform::Vector2{};
    }
};

TEST_F(ChangeHeroDeckDialogTest, ADropOnASlotPutsTheCardsHeroThereThroughTheOneDeckEdit) {
    struct Case {
        const char* name;
        int32_t hero;
        // The drop: a slot of the first deck, or 0 for a release over nothing that holds a slot.
        int slot;
        // The hero ids of the deck in use after the drop, in slot order.
        std::vector<int32_t> after;
        bool sound;
    };
    // Each case starts from Knight, Mage, Rogue. The Knight dropped on slot 3 already stands in
    // slot 1, so the Rogue moves there: Rogue, Mage, Knight. The Cleric dropped on slot 2 holds no
    // slot, so the Mage simply leaves: Knight, Cleric, Rogue.
    const Case cases[] = {
        {"a hero of the deck onto another slot trades places", kKnightId, 3, {kRogueId, kMageId, kKnightId}, true},
        {"a hero from outside replaces the slot's hero", kClericId, 2, {kKnightId, kClericId, kRogueId}, true},
        {"a hero onto its own slot changes nothing", kMageId, 2, {kKnightId, kMageId, kRogueId}, true},
        {"a release outside every slot changes nothing", kClericId, 0, {kKnightId, kMageId, kRogueId}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSaveData* save = UserSaveData::Ins();
        // The case before has edited this same save, so the deck is put back before the dialog
        // opens and reads it.
        save->decks[0].heroIds = {kKnightId, kMageId, kRogueId};
        Open(c.hero);
        std::vector<std::string> calls;
        Recorder deckWatch("deck", calls);
        save->Subcribe(&deckWatch, {UserSaveData::kDeck});
        // Drops whatever was recorded up to here, so that calls holds only what the drop itself
        // causes.
        calls.clear();
        platform::UISoundLibrary::Clear();
        if (c.slot > 0)
            Script("drag-to " + kCard + " " + Slot(1, c.slot) + "\n");
        else
            Script("drag " + kCard + " 0 160\n");  // onto the dialog's hint, above the card
        // The watcher is local to this round, so it must leave the save before it is destroyed, or
        // the save would keep a dangling pointer.
        save->Unsubcribe(&deckWatch);
        EXPECT_EQ(UsingDeck(), c.after);
        // A drop on a slot notifies exactly once, even when a trade changes two slots or the hero
        // lands on its own slot. A miss notifies nobody.
        EXPECT_EQ(calls, c.slot > 0 ? std::vector<std::string>{"deck:Deck"} : std::vector<std::string>{});
        EXPECT_EQ(Played("CardDrop"), c.sound);
        EXPECT_EQ(save->decks[1].heroIds, (std::vector<int32_t>{kMageId, kRogueId, kClericId})) << "only the deck in use";
        // The dragged copy is gone and no drop is left pending.
        Frame();
        EXPECT_EQ(DragCardHandler::DraggingCard(), nullptr);
        EXPECT_EQ(DragCardHandler::UIHero(), nullptr);
        std::string error;
        EXPECT_EQ(app::UiDump::FindElement(kCard + " (dragged)", error), nullptr);
        DialogManager::Ins()->FindDialog("ChangeHeroDeck")->Hide(true);
        Frame();
    }
}

TEST_F(ChangeHeroDeckDialogTest, TheDraggedCopyFollowsThePointerAndTheSlotUnderItBecomesTheTarget) {
    Open(kClericId);
    // The centres are measured before the drag starts, with the card and slots at rest.
    const platform::Vector2 card = CentreOf(kCard);
    const platform::Vector2 slot2 = CentreOf(Slot(1, 2));
    const platform::Vector2 slot3 = CentreOf(Slot(1, 3));
    std::string error;
    auto* second = app::UiDump::FindElement(Slot(1, 2), error)->GetComponent<UIDeckSlot>();
    auto* third = app::UiDump::FindElement(Slot(1, 3), error)->GetComponent<UIDeckSlot>();

    platform::EventSystem::PointerDown(card);
    EXPECT_EQ(DragCardHandler::DraggingCard(), nullptr) << "a press alone drags nothing";
    // Far enough from the press to start a drag, and over no slot, as the null UIHero below
    // confirms.
    const platform::Vector2 away = card + platform::Vector2{0, 60};
    platform::EventSystem::PointerMove(away);
    UIDraggableCard* copy = DragCardHandler::DraggingCard();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Hero(), &HeroItem(kClericId));
    EXPECT_EQ(copy->gameObject().Parent(), app::UiDump::FindElement("ChangeHeroDeck/Panel", error));
    // The copy stays under the pointer. If one of its graphics took raycasts, it would cover the
    // slot beneath, and the drop would find no target.
    for (const platform::Graphic* g : copy->gameObject().GetComponentsInChildren<platform::Graphic>(true))
        EXPECT_FALSE(g->raycastTarget) << g->gameObject().Name();
    // Positions are floats, so a distance below half a unit counts as the same point.
    const auto near = [](platform::Vector2 a, platform::Vector2 b) { return (a - b).Magnitude() < 0.5f; };
    EXPECT_TRUE(near(platform::RectTransform::Of(copy->gameObject()).ScreenCenter(), away));
    EXPECT_EQ(DragCardHandler::UIHero(), nullptr);

    // Through the second slot and off it again, onto the third.
    platform::EventSystem::PointerMove(slot2);
    EXPECT_TRUE(near(platform::RectTransform::Of(copy->gameObject()).ScreenCenter(), slot2));
    EXPECT_EQ(DragCardHandler::UIHero(), second);
    platform::EventSystem::PointerMove(away);
    EXPECT_EQ(DragCardHandler::UIHero(), nullptr);
    platform::EventSystem::PointerMove(slot3);
    EXPECT_EQ(DragCardHandler::UIHero(), third);
    platform::EventSystem::PointerUp(slot3);
    // Only the slot under the release is edited: the Rogue gives way in slot 3, while the Mage
    // keeps slot 2 although the card passed over it.
    EXPECT_EQ(UsingDeck(), (std::vector<int32_t>{kKnightId, kMageId, kClericId}));
    EXPECT_EQ(DragCardHandler::DraggingCard(), nullptr);
}

TEST_F(ChangeHeroDeckDialogTest, ATapOnASlotPlacesTheHeroAndEndsTheOneTimeGuide) {
    struct Case {
        const char* name;
        int32_t hero;
        bool guide;
        // The slot of the deck in use the hand points at; 0: no hand.
        int handSlot;
    };
    // The hand avoids the slot the hero already holds. The Cleric is not in the deck, so it points
    // at slot 1; the Knight stands in slot 1, so it points at slot 2.
    const Case cases[] = {
        {"a hero outside the deck: the first slot", kClericId, true, 1},
        {"the first slot's own hero: the second slot", kKnightId, true, 2},
        {"the guide done: no hand", kClericId, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSaveData* save = UserSaveData::Ins();
        save->decks[0].heroIds = {kKnightId, kMageId, kRogueId};
        save->guideChangeHero = c.guide;
        ChangeHeroDeckDialog* dialog = Open(c.hero);
        ASSERT_NE(dialog, nullptr);
        UITutorialHandTouch* hand = dialog->tutorialHandTouch.Get();
        EXPECT_EQ(hand->gameObject().ActiveSelf(), c.handSlot > 0);
        if (c.handSlot > 0) {
            const platform::Vector2 at = platform::RectTransform::Of(hand->gameObject()).ScreenCenter();
            EXPECT_LT((at - CentreOf(Slot(1, c.handSlot))).Magnitude(), 0.5f);
        }
        // Slot 3 is not where the hand points in these cases, so the guide ends without the player
        // following it exactly.
        Script("tap " + Slot(1, 3) + "\n");
        EXPECT_EQ(save->decks[0].heroIds[2], c.hero);
        EXPECT_FALSE(save->guideChangeHero);
        EXPECT_FALSE(hand->gameObject().ActiveSelf());
        dialog->Hide(true);
        Frame();
    }
}

TEST_F(ChangeHeroDeckDialogTest, DeckTabsSwitchTheDeckInUseAndEditsFollowIt) {
    Open(kRogueId);
    UserSaveData* save = UserSaveData::Ins();
    // Cleared after the dialog has opened, so that only the tab switch can set it again.
    save->dirty = false;
    Script("tap ChangeHeroDeck/Panel/Decks/Labels/Deck3\n");
    EXPECT_EQ(save->usingDeckIdx, 2);
    EXPECT_TRUE(save->dirty);
    // The third deck's slots show now, and a tap edits that deck alone.
    Script("tap " + Slot(3, 1) + "\n");
    EXPECT_EQ(save->decks[2].heroIds, (std::vector<int32_t>{kRogueId, kKnightId, kMageId}));
    EXPECT_EQ(save->decks[0].heroIds, (std::vector<int32_t>{kKnightId, kMageId, kRogueId}));
    // Opened again, the switcher shows the deck in use, and its slots the edit.
    DialogManager::Ins()->FindDialog("ChangeHeroDeck")->Hide(true);
    Frame();
    Open(kClericId);
    EXPECT_EQ(save->usingDeckIdx, 2);
    std::string error;
    EXPECT_TRUE(app::UiDump::FindElement(Slot(3, 1), error)) << error;
    // The dialog was reopened for the Cleric, yet the slot holds the Rogue: its hero comes from
    // the saved deck and not from the hero being placed.
    EXPECT_EQ(app::UiDump::FindElement(Slot(3, 1), error)->GetComponent<UIDeckSlot>()->Hero(), &HeroItem(kRogueId));
}

}  // namespace
}  // namespace gatehold::test
