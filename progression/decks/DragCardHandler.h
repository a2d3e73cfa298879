#pragma once
// The one card drag in progress: a copy of the card pressed follows the pointer inside the card's
// parent rectangle, and a release over a deck slot puts the card's hero on it (through
// UserSaveData::DoSwapHero, the one deck edit). The copy catches no pointer hits, so the slot
// under the finger hears the finger come and go and names itself the target.
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

class UIDeckSlot;
class UIDraggableCard;

class DragCardHandler {
public:
    // The rectangle the copy moves in; none when no drag runs.
    static platform::RectTransform* Container();
    // The copy; none when no drag runs.
    static UIDraggableCard* DraggingCard();
    // The deck slot under the pointer; none when none.
    static UIDeckSlot* UIHero();
    static void SetUIHero(UIDeckSlot* slot);

    // Starts a drag of `card`: its copy under the card's parent, at the pointer. A drag still
    // running is dropped first, changing nothing.
    static void OnBegin(const platform::PointerEventData& eventData, UIDraggableCard& card);
    // The copy follows the pointer.
    static void OnDrag(const platform::PointerEventData& eventData);
    // Ends the drag: over a slot, the copy's hero goes onto it. Whether a deck changed; false
    // without a drag. The copy is gone afterwards either way.
    static bool OnEnd(const platform::PointerEventData& eventData);

};

}  // namespace gatehold
