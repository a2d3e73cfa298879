#pragma once
// "ChangeHeroDeck": puts one owned hero into the deck in use, by a tap on a slot or by dragging
// the hero's card onto one. Its parameters are the hero and its fragment item ({Hero*,
// CardFragment*}). Until the player has done it once, a hand points at the slot to tap.
#include <string>
#include <vector>

#include "battle/tutorial/UITutorialHandTouch.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "progression/decks/UIDecks.h"
#include "progression/decks/UIDraggableCard.h"

namespace gatehold {

class CardFragment;
class Hero;
class UIDeckSlot;

class ChangeHeroDeckDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(ChangeHeroDeckDialog)
public:
    static constexpr const char* kName = "ChangeHeroDeck";
    // How long after the dialog shows the hand appears, in real seconds.
    static constexpr double kHandDelay = 0.2;

    platform::ObjectRef<UIDecks> decks;
    platform::ObjectRef<UIDraggableCard> heroCard;
    platform::ObjectRef<UITutorialHandTouch> tutorialHandTouch;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("decks", decks);
        v("heroCard", heroCard);
        v("tutorialHandTouch", tutorialHandTouch);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    gatehold::Hero* Hero() const { return hero_; }
    CardFragment* Fragment() const { return fragment_; }

    // The dialog's hero goes onto the slot; the first time, the guide is done.
    void OnSlotClicked(UIDeckSlot& slot);

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;
    void OnShown() override;

protected:
    void OnCreated() override;

private:
    // The slot the hand points at: the first of the deck in use, or its second when the first
    // already holds the dialog's hero; none when the deck widget has no such slot.
    UIDeckSlot* GuideSlot();
    void ShowHand();

    gatehold::Hero* hero_ = nullptr;
    CardFragment* fragment_ = nullptr;
    platform::DelayHandle handCall_;
};

}  // namespace gatehold
