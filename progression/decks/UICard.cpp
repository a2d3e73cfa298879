/*
 * Keeps one collection cell in step with the inventory. SetData only stores the pair and
 * subscribes to their two detail ids; the drawing is done in OnNotify, which also works out the
 * lock, new and upgrade states and raises the callbacks. A tap goes through the hooked button to
 * OnClick. OnDestroy drops both the hook and the subscription.
 */
#include "progression/decks/UICard.h"

#include "battle/GameConfig.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "framework/util/NumberExt.h"
#include "progression/RarityConfig.h"
#include "progression/cards/HeroDialog.h"
#include "progression/decks/HeroCards.h"

namespace gatehold {
namespace {
constexpr int kAmountDigits = 4;
}  // namespace

void UICard::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "border", border);
    Need(missing, "image", image);
    Need(missing, "selectButton", selectButton);
    Need(missing, "levelText", levelText);
    Need(missing, "amountText", amountText);
}

void UICard::OnCreated() {
    // The hook holds a Ref rather than a bare this, so a click that arrives after the cell is gone
    // does nothing.
    platform::Ref<UICard> self(this);
    if (platform::Button* button = selectButton.Get())
        click_.Hook(*button, [self] {
            if (self) self->OnClick();
        });
}

void UICard::OnDestroy() {
    click_.Unhook();
    inventorySub_.Unsubscribe(this);
}

void UICard::SetData(gatehold::Hero* hero, CardFragment* fragment) {
    hero_ = hero;
    fragment_ = fragment;
    if (!hero || !fragment) {
        // Without a full pair there is nothing to follow; the cell keeps its last look, as
        // OnNotify returns early too.
        inventorySub_.Unsubscribe(this);
        return;
    }
    inventorySub_.Subscribe(UserInventory::Ins(), this, false,
                            {std::to_string(hero->DetailId()), std::to_string(fragment->DetailId())});
}

void UICard::OnNotify(IObservable*, const Scopes&) {
    if (!hero_ || !fragment_) return;
    const GameConfig* config = GameConfig::Ins();
    upClass_ = config ? config->FindUpClassConfig(hero_->Rarity(), hero_->Class()) : nullptr;
    // Having exactly the required amount is enough: 20 fragments against cardRequired 20 can
    // upgrade, 19 cannot. Without a row the flag is false.
    canUpgrade_ = upClass_ && fragment_->Amount() >= upClass_->cardRequired;
    const bool owned = hero_->Amount() > 0;
    // The first notification only sets the baseline, so a hero already owned is not marked new. If
    // it finds amount 0, locked_ stays true, and a later notification with amount 1 sets the mark
    // and raises the callback once, because locked_ is then false.
    if (firstShow_) {
        firstShow_ = false;
        newCard_ = false;
        locked_ = !owned;
    } else if (locked_ && owned) {
        newCard_ = true;
        locked_ = false;
        if (onNewUnlocked) {
            // Called through a copy, so a handler that reassigns onNewUnlocked does not destroy
            // the function being run.
            auto handler = onNewUnlocked;
            handler(*this, true);
        }
    }
    gameObject().SetActive(owned);
    if (platform::GameObject* mark = newCardNode.Get()) mark->SetActive(newCard_);
    if (border) border->sprite = HeroCards::Border(hero_->Rarity()).path;
    if (image) image->sprite = hero_->Icon().path;
    if (levelText) levelText->SetParam("class", HeroCards::ClassText(hero_));
    if (amountText) {
        std::string text = NumberExt::ToShortString(fragment_->Amount(), kAmountDigits, 0);
        if (upClass_) text += "/" + NumberExt::ToShortString(static_cast<int64_t>(upClass_->cardRequired), kAmountDigits, 0);
        amountText->SetText(text);
    }
    if (platform::GameObject* mark = notify.Get()) mark->SetActive(canUpgrade_);
    if (canUpgrade_ && onCanUpgrade) {
        auto handler = onCanUpgrade;
        handler(*this);
    }
}

void UICard::OnClick() {
    newCard_ = false;
    if (platform::GameObject* mark = newCardNode.Get()) mark->SetActive(false);
    if (onNewUnlocked) {
        auto handler = onNewUnlocked;
        handler(*this, false);
    }
    HeroDialog::ShowHero(hero_, fragment_);
}

}  // namespace gatehold
