/*
 * Binds a cell to a hero and a fragment and redraws it when the inventory reports a change for
 * that hero. SetData stores the pointers and subscribes, while the drawing itself is done in
 * OnNotify. The subscription is not tied to enable and disable, because OnNotify can deactivate
 * the cell's own object and must still be heard afterwards to bring it back.
 */
#include "progression/decks/UILockedCard.h"

#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "progression/cards/HeroDialog.h"
#include "progression/decks/HeroCards.h"

namespace gatehold {

void UILockedCard::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "border", border);
    Need(missing, "image", image);
    Need(missing, "selectButton", selectButton);
    Need(missing, "rarityText", rarityText);
}

void UILockedCard::OnCreated() {
    platform::Ref<UILockedCard> self(this);
    if (platform::Button* button = selectButton.Get())
        click_.Hook(*button, [self] {
            if (self) self->OnClick();
        });
}

void UILockedCard::OnDestroy() {
    click_.Unhook();
    inventorySub_.Unsubscribe(this);
}

void UILockedCard::SetData(gatehold::Hero* hero, CardFragment* fragment) {
    hero_ = hero;
    fragment_ = fragment;
    // A null hero ends the updates but leaves the last picture and visibility as they were.
    if (!hero) {
        inventorySub_.Unsubscribe(this);
        return;
    }
    // The scope is the hero's detail id as decimal text: id 12 listens to "12".
    inventorySub_.Subscribe(UserInventory::Ins(), this, false, {std::to_string(hero->DetailId())});
}

void UILockedCard::OnNotify(IObservable*, const Scopes&) {
    if (!hero_) return;
    gameObject().SetActive(hero_->Amount() == 0);
    if (border) border->sprite = HeroCards::Border(hero_->Rarity()).path;
    if (image) image->sprite = hero_->Icon().path;
    if (rarityText) rarityText->SetText(platform::EnumMemberName(hero_->Rarity()));
}

void UILockedCard::OnClick() { HeroDialog::ShowHero(hero_, fragment_); }

}  // namespace gatehold
