/*
 * Swaps the hero given at the show with the hero of a tapped slot. Each deck's click is routed to
 * OnSlotClicked, which hands both heroes' detail ids to UserSaveData. Once the dialog is shown, a
 * delayed call puts the guide hand on the slot chosen by GuideSlot, as long as guideChangeHero is
 * set. The hero and the fragment are plain pointers that the dialog does not own, and each show
 * replaces them.
 */
#include "progression/decks/ChangeHeroDeckDialog.h"

#include "framework/data/UserSaveData.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "progression/decks/UIDeck.h"
#include "progression/decks/UIDeckSlot.h"

namespace gatehold {

void ChangeHeroDeckDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "container", container);
    Need(missing, "decks", decks);
    Need(missing, "heroCard", heroCard);
    Need(missing, "tutorialHandTouch", tutorialHandTouch);
}

void ChangeHeroDeckDialog::OnCreated() {
    Dialog::OnCreated();
    UIDecks* switcher = decks.Get();
    if (!switcher) return;
    platform::Ref<ChangeHeroDeckDialog> self(this);
    // Only the decks listed at this point get the handler; one added later would have to be wired
    // as well.
    for (UIDeck* deck : switcher->Decks())
        deck->onClick = [self](UIDeckSlot& slot) {
            if (self) self->OnSlotClicked(slot);
        };
}

void ChangeHeroDeckDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    hero_ = ParamOr<gatehold::Hero*>(params, 0, nullptr);
    fragment_ = ParamOr<CardFragment*>(params, 1, nullptr);
    if (!hero_) platform::Log::Warning("ChangeHeroDeck: shown without a hero; nothing can be placed");
    if (UIDraggableCard* card = heroCard.Get()) card->SetData(hero_, fragment_);
    if (UITutorialHandTouch* hand = tutorialHandTouch.Get()) hand->Hide();
}

void ChangeHeroDeckDialog::OnWillHide() {
    Dialog::OnWillHide();
    // A hide within the delay must keep the hand from starting on a dialog that is going away.
    platform::DelayedCalls::Cancel(handCall_);
}

void ChangeHeroDeckDialog::OnShown() {
    Dialog::OnShown();
    // A second OnShown replaces a call that has not run yet, so at most one is pending.
    platform::DelayedCalls::Cancel(handCall_);
    platform::Ref<ChangeHeroDeckDialog> self(this);
    handCall_ = platform::DelayedCalls::After(
        &gameObject(), kHandDelay,
        [self] {
            if (self) self->ShowHand();
        },
        platform::TimeKind::Real);
}

UIDeckSlot* ChangeHeroDeckDialog::GuideSlot() {
    const UserSaveData* save = UserSaveData::Ins();
    UIDecks* switcher = decks.Get();
    if (!save || !switcher) return nullptr;
    const std::vector<UIDeck*>& all = switcher->Decks();
    // The saved index may not fit the decks in the layout: with three decks, -1 and 3 both give no
    // slot.
    if (save->usingDeckIdx < 0 || static_cast<size_t>(save->usingDeckIdx) >= all.size()) return nullptr;
    const std::vector<UIDeckSlot*>& slots = all[static_cast<size_t>(save->usingDeckIdx)]->Heros();
    // If the dialog's hero already stands in slot 0, a tap there would swap it with itself, so
    // place is 1; otherwise it is 0.
    const size_t place = !slots.empty() && hero_ && slots[0]->Hero() == hero_ ? 1 : 0;
    return place < slots.size() ? slots[place] : nullptr;
}

void ChangeHeroDeckDialog::ShowHand() {
    const UserSaveData* save = UserSaveData::Ins();
    UITutorialHandTouch* hand = tutorialHandTouch.Get();
    // The flag is read when the delay is over, so a tap that swapped in the meantime keeps the
    // hand away.
    if (!save || !save->guideChangeHero || !hand) return;
    UIDeckSlot* slot = GuideSlot();
    if (!slot) return;
    // The hand's parent may be any rectangle of the dialog: it is placed by the slot's screen point.
    auto& handRect = platform::RectTransform::Of(hand->gameObject());
    const platform::Vector2 target = platform::RectTransform::Of(slot->gameObject()).ScreenCenter();
    // Without a parent rectangle the hand plays where it already is.
    if (platform::RectTransform* parent = handRect.ParentRect()) {
        const platform::Vector2 local = parent->ScreenToLocal(target);
        handRect.SetLocalPosition(local);
    }
    hand->Play();
}

void ChangeHeroDeckDialog::OnSlotClicked(UIDeckSlot& slot) {
    UserSaveData* save = UserSaveData::Ins();
    // A swap needs a hero on both sides, so a tap on an empty slot does nothing.
    if (!save || !hero_ || !slot.Hero()) return;
    save->DoSwapHero(hero_->DetailId(), slot.Hero()->DetailId());
    // Reached only after the swap call, so taps on empty slots leave the guide on. Once the flag
    // is cleared, later taps skip this block.
    if (save->guideChangeHero) {
        save->guideChangeHero = false;
        save->dirty = true;
        if (UITutorialHandTouch* hand = tutorialHandTouch.Get()) hand->Hide();
    }
}

}  // namespace gatehold
