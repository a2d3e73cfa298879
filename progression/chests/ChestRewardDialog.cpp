/*
 * Lists the results of an opened chest and can offer the same purchase again. Each show copies the
 * results, fills the list and the currency cell, and leaves the offer disarmed, so SetContinueBuy
 * has to come after the show. While armed, the dialog observes the price currency and repaints the
 * tag on a notification. A press runs onContinueBuy or goes to the shortfall offer.
 */
#include "progression/chests/ChestRewardDialog.h"

#include "framework/items/ChestKey.h"
#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "platform/Log.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

ChestRewardDialog* ChestRewardDialog::ShowReward(const RewardResults& results) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<ChestRewardDialog*>(manager->ShowWithParams(kName, {results}));
}

void ChestRewardDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<ChestRewardDialog> self(this);
    if (buyButton) buyButton->onClick.Add([self] {
        if (self) self->OnBuyButtonClicked();
    });
}

void ChestRewardDialog::OnDestroy() {
    // The currency was given this dialog as an observer, so it has to be let go before the dialog
    // is gone.
    subscription_.Unsubscribe(this);
    Dialog::OnDestroy();
}

void ChestRewardDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a wrong
    // parameter is handled like a missing one.
    const auto* given = params.empty() ? nullptr : std::any_cast<RewardResults>(&params[0]);
    if (!given) platform::Log::Error("ChestReward: shown without its results; it lists nothing");
    rewardResults_ = given ? given->Copy() : RewardResults{};

    std::vector<std::shared_ptr<RewardResult>> listed;
    std::shared_ptr<RewardResult> firstCurrency;
    for (const auto& result : rewardResults_.rewards) {
        // Null entries are dropped here because the cell callback below dereferences its result.
        if (!result) continue;
        if (result->Type() != RewardType::Currency)
            listed.push_back(result);
        else if (!firstCurrency)
            firstCurrency = result;
    }
    listContainer.SetList(rewardContainer.Get(), listed,
                          [](const std::shared_ptr<RewardResult>& result, UIRewardResult& cell) { cell.SetData(*result); });
    if (coinReward) {
        coinReward->gameObject().SetActive(firstCurrency != nullptr);
        if (firstCurrency) coinReward->SetData(*firstCurrency);
    }
    // Armed again by SetContinueBuy after each opening.
    subscription_.Unsubscribe(this);
    armed_ = false;
    if (buyButton) buyButton->gameObject().SetActive(false);
}

void ChestRewardDialog::SetContinueBuy(Currency* currency, const ChestDetail& chest, int64_t priceValue) {
    chest_ = chest;
    chestPrice_.chestId = chest.id;
    // No currency becomes the id -1, and then only a held key makes the offer purchasable.
    const ChestPrice offer{chest.id, currency ? currency->Id() : -1, priceValue};
    if (!offer.Purchasable()) return;
    // A second call while armed must let go of the earlier currency before observing the new one.
    subscription_.Unsubscribe(this);
    chestPrice_ = offer;
    if (currency) {
        subscription_.Remember(UserCurrency::Ins());
        currency->Subscibe(this, false);
    }
    armed_ = true;
    if (buyButton) buyButton->gameObject().SetActive(true);
    ShowPrice();
}

void ChestRewardDialog::ShowPrice() {
    if (!price) return;
    if (Currency* currency = chestPrice_.Currency()) {
        PriceConfig config;
        config.currencyId = currency->Id();
        config.value = chestPrice_.value;
        price->SetPrice(config);
    }
    // Painted after the currency price, because the key replaces the icon and text that SetPrice
    // has just set.
    if (const ChestKey* key = chestPrice_.HeldKey()) ChestPrice::ShowKey(*price, chest_.keyIcon.path, std::to_string(key->Amount()));
    if (buyButton) buyButton->interactable = true;
}

void ChestRewardDialog::OnNotify(IObservable*, const Scopes&) {
    if (armed_) ShowPrice();
}

void ChestRewardDialog::OnBuyButtonClicked() {
    if (!armed_) return;
    // Without a key, 250 coins against a price of 300 do not run onContinueBuy; the press goes on
    // to OfferShortfall.
    if (chestPrice_.Affordable()) {
        if (onContinueBuy) onContinueBuy();
        return;
    }
    chestPrice_.OfferShortfall();
}

void ChestRewardDialog::OnWillHide() {
    Dialog::OnWillHide();
    subscription_.Unsubscribe(this);
}

void ChestRewardDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "rewardContainer", rewardContainer);
    // A container without a cell gives the list nothing to copy, so it is reported as well.
    if (rewardContainer && !rewardContainer->GetComponentInChildren<UIRewardResult>(true))
        missing.emplace_back("rewardContainer (its first UIRewardResult cell)");
    Need(missing, "coinReward", coinReward);
    Need(missing, "buyButton", buyButton);
    Need(missing, "price", price);
}

}  // namespace gatehold
