/*
 * Draws a hero's card and turns pointer events into a drag. A press arms the card, the begin event
 * starts the drag through DragCardHandler, and move and end events are forwarded only while this
 * card's own drag runs. The press and the drag have separate flags, so a pointer-up that comes
 * before the end event does not cut the drag short.
 */
#include "progression/decks/UIDraggableCard.h"

#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "progression/decks/DragCardHandler.h"
#include "progression/decks/HeroCards.h"

namespace gatehold {

void UIDraggableCard::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "image", image);
    Need(missing, "border", border);
    Need(missing, "classText", classText);
}

void UIDraggableCard::SetData(gatehold::Hero* hero, CardFragment* fragment) {
    hero_ = hero;
    fragment_ = fragment;
    // With no hero the old picture stays, but hero_ is already null, so OnBeginDrag refuses the
    // card.
    if (!hero) return;
    if (UIParamText* label = classText.Get()) label->SetParam("class", HeroCards::ClassText(hero));
    if (platform::Image* picture = image.Get()) picture->sprite = hero->Icon().path;
    if (platform::Image* frame = border.Get()) frame->sprite = HeroCards::Border(hero->Rarity()).path;
}

void UIDraggableCard::OnPointerDown(platform::PointerEventData&) { touchDown_ = true; }

void UIDraggableCard::OnPointerUp(platform::PointerEventData&) { touchDown_ = false; }

void UIDraggableCard::OnBeginDrag(platform::PointerEventData& eventData) {
    // A drag from anywhere but a press on this card (a swipe that began elsewhere) is not ours.
    if (!touchDown_ || !hero_) return;
    DragCardHandler::OnBegin(eventData, *this);
    // The handler may not start a drag, so the outcome is read back from it; if no card is being
    // dragged, later move and end events are ignored.
    dragging_ = DragCardHandler::DraggingCard() != nullptr;
}

void UIDraggableCard::OnDrag(platform::PointerEventData& eventData) {
    if (dragging_) DragCardHandler::OnDrag(eventData);
}

void UIDraggableCard::OnEndDrag(platform::PointerEventData& eventData) {
    if (!dragging_) return;
    // Cleared before OnEnd, so the card no longer counts as dragging while the drop is handled.
    dragging_ = false;
    if (DragCardHandler::OnEnd(eventData))
        if (SfxPlayer* sound = sfx.Get()) sound->Play();
}

}  // namespace gatehold
