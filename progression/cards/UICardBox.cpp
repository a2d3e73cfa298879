/*
 * Shows the card points against the price of the current rank's chest and offers that chest.
 * UpdateUI finds the rank from the trophies and stores its price in cardRequire; the bar is
 * measured against that stored price, also when the last-value methods draw it, so UpdateUI has to
 * run first. The pulse is a chain of tweens, each starting the next until SetPulsing(false) ends
 * it.
 */
#include "progression/cards/UICardBox.h"

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "framework/items/Currency.h"
#include "progression/ChestAsset.h"
#include "progression/CurrencyFacade.h"
#include "progression/RankConfig.h"
#include "progression/chests/ChestInfoDialog.h"

namespace gatehold {

const RankConfig* UICardBox::CurrentRank() {
    const GameConfig* config = GameConfig::Ins();
    return config ? config->FindRankByTrophy(UserProperty::Trophy().AsInt()) : nullptr;
}

void UICardBox::OnCreated() {
    UICurrency::OnCreated();
    platform::Ref<UICardBox> self(this);
    if (openBoxButton) openBoxButton->onClick.Add([self] {
        if (self) self->OpenBox();
    });
}

void UICardBox::OnDisable() {
    // Stopping here puts the node back to its rest scale; the next UpdateUI with a full box starts
    // the pulse again.
    SetPulsing(false);
    UICurrency::OnDisable();
}

void UICardBox::ShowPoints(double points) {
    // The bar takes whole points, so 7.9 is drawn as 7, while UpdateUI compares the uncut balance.
    if (progress) progress->SetProgress(static_cast<int32_t>(points), cardRequire, 0);
}

void UICardBox::UpdateUI() {
    UICurrency::UpdateUI();
    const RankConfig* rank = CurrentRank();
    cardRequire = rank ? rank->cardRequire : 0;
    const double balance = CardBox::Value();
    ShowPoints(balance);
    // Without a rank the price is 0 and a balance of 0 would reach it, hence the test for the
    // rank.
    const bool full = rank && balance >= cardRequire;
    if (notify) notify->SetActive(full);
    SetPulsing(full);
}

void UICardBox::ShowLastValue() {
    if (const Currency* points = CardBox::Currency()) ShowPoints(points->LastValue());
}

void UICardBox::ShowLastValueWithPercent(float percent) {
    const Currency* points = CardBox::Currency();
    if (!points) return;
    // The percent is a fraction: a last value of 40 with a difference of 20 shows 50 at 0.5. A
    // negative result is drawn as 0.
    const double shown = points->LastValue() + points->DiffFromLastValue() * percent;
    ShowPoints(shown > 0 ? shown : 0);
}

// Returns none when the rank, the chest asset, the chest itself or the points currency cannot be
// found.
ChestInfoDialog* UICardBox::OpenBox() {
    const RankConfig* rank = CurrentRank();
    const ChestAsset* chests = ChestAsset::Ins();
    const ChestDetail* chest = rank && chests ? chests->Find(rank->chestId) : nullptr;
    gatehold::Currency* points = CardBox::Currency();
    if (!chest || !points) return nullptr;
    // The trophies may have moved since the bar was drawn: the price is that of the rank whose
    // chest is offered, and the bar is brought in line with it.
    if (cardRequire != rank->cardRequire) UpdateUI();
    return ChestInfoDialog::ShowAsBuy(rank->OverrideChestContent(*chest), *points, rank->cardRequire);
}

void UICardBox::SetPulsing(bool on) {
    platform::GameObject* node = dtAnimation ? dtAnimation.Get() : &gameObject();
    // UpdateUI asks for this on each refresh. Without the early return a second start would read
    // the rest scale in mid-pulse and the node would grow: 1.1 would become the new rest and 1.21
    // the new peak.
    if (on == pulsing_) return;
    if (on) {
        restScale_ = node->transform.LocalScale();
        pulsing_ = true;
        PulseOnce(true);
        return;
    }
    // The flag falls before the tweens are killed, so a completion that still runs finds it false
    // and starts nothing. KillAll finds the tweens by the node PulseOnce sets as their target.
    pulsing_ = false;
    platform::Tweens::KillAll(node);
    node->transform.SetLocalScale(restScale_);
}

// Runs half a beat and on completion calls itself with the direction reversed. With the default
// values the node grows to 1.1 times its rest scale in 0.2 and returns in another 0.2.
void UICardBox::PulseOnce(bool up) {
    if (!pulsing_) return;
    platform::GameObject* node = dtAnimation ? dtAnimation.Get() : &gameObject();
    const platform::Vector3 to = up ? platform::Vector3{restScale_.x * pulseScale, restScale_.y * pulseScale, restScale_.z * pulseScale}
                                    : restScale_;
    platform::Ref<UICardBox> self(this);
    platform::Tweens::Scale(node->transform, to, pulseDuration / 2)
        ->SetUpdate(true)
        ->SetTarget(node)
        ->OnComplete([self, up] {
            if (self) self->PulseOnce(!up);
        });
}

// dtAnimation is left out because the pulse falls back to the widget's own object without it.
void UICardBox::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "progress", progress);
    Need(missing, "openBoxButton", openBoxButton);
    Need(missing, "notify", notify);
}

}  // namespace gatehold
