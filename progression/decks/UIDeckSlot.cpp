/*
 * Shows one hero in a deck and serves as a drop target. SetHero stores the hero and place and
 * subscribes to that hero's detail id, while OnNotify draws the picture, frame and class. Pointer
 * events set or clear the slot in DragCardHandler, whose target is shared by all slots.
 */
#include "progression/decks/UIDeckSlot.h"

#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "progression/decks/DragCardHandler.h"
#include "progression/decks/HeroCards.h"

namespace gatehold {

void UIDeckSlot::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "image", image);
    Need(missing, "classText", classText);
    Need(missing, "lineUpOrderText", lineUpOrderText);
}

void UIDeckSlot::OnCreated() {
    platform::Ref<UIDeckSlot> self(this);
    if (platform::Button* pressed = button.Get())
        click_.Hook(*pressed, [self] {
            if (!self || !self->onClick) return;
            auto handler = self->onClick;  // the handler may replace it
            handler(*self.Get());
        });
}

void UIDeckSlot::OnDestroy() {
    click_.Unhook();
    inventorySub_.Unsubscribe(this);
    // The shared target must not keep pointing at a slot that is being destroyed.
    if (DragCardHandler::UIHero() == this) DragCardHandler::SetUIHero(nullptr);
}

void UIDeckSlot::SetHero(gatehold::Hero* hero, int32_t lineUpOrder) {
    // Drops the previous hero's subscription first, so a reused slot stops following the old
    // detail id.
    if (hero_) inventorySub_.Unsubscribe(this);
    hero_ = hero;
    lineUpOrder_ = lineUpOrder;
    if (lineUpOrderText) lineUpOrderText->SetText(std::to_string(lineUpOrder));
    if (hero) inventorySub_.Subscribe(UserInventory::Ins(), this, false, {std::to_string(hero->DetailId())});
}

void UIDeckSlot::OnNotify(IObservable*, const Scopes&) {
    if (!hero_) return;
    if (image) image->sprite = hero_->Icon().path;
    // The frame is the image on the button's own object, so a slot without a button draws no
    // rarity border.
    if (platform::Button* frame = button.Get())
        if (auto* picture = frame->gameObject().GetComponent<platform::Image>())
            picture->sprite = HeroCards::OnDeckBorder(hero_->Rarity()).path;
    if (classText) classText->SetParam("class", HeroCards::ClassText(hero_));
    if (lineUpOrderText) lineUpOrderText->SetText(std::to_string(lineUpOrder_));
}

void UIDeckSlot::OnPointerEnter(platform::PointerEventData&) {
    // Pointer moves without a dragged card leave the target unset.
    if (DragCardHandler::DraggingCard()) DragCardHandler::SetUIHero(this);
}

void UIDeckSlot::OnPointerExit(platform::PointerEventData&) {
    // Clears only its own claim: if the next slot's enter arrives before this exit, the new target
    // stays.
    if (DragCardHandler::UIHero() == this) DragCardHandler::SetUIHero(nullptr);
}

}  // namespace gatehold
