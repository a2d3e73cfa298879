#include "progression/chests/ChestRewardDialog.h"

#include "framework/items/ChestKey.h"
#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "platform/Log.h"
#include "presentation/views/DialogManager.h"
#include "progression/CoinExchangeDialog.h"
#include "progression/CurrencyFacade.h"
#include "services/IAPOfferDialog.h"

namespace gatehold {

ChestRewardDialog* ChestRewardDialog::ShowReward(const RewardResults& results) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<ChestRewardDialog*>(manager->ShowWithParams(kName, {results.Copy()}));
}

void ChestRewardDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<ChestRewardDialog> self(this);
    if (buyButton) buyButton->onClick.Add([self] {
        if (self) self->OnBuyButtonClicked();
    });
}

void ChestRewardDialog::OnDestroy() {
    StopObserving();
    Dialog::OnDestroy();
}

Currency* ChestRewardDialog::PriceCurrency() const {
    UserCurrency* block = UserCurrency::Ins();
    return block && currencyId_ >= 0 ? block->Get(currencyId_) : nullptr;
}

ChestKey* ChestRewardDialog::HeldKey() const {
    const UserInventory* inventory = UserInventory::Ins();
    ChestKey* key = inventory ? inventory->FindChestKey(chest_.id) : nullptr;
    return key && key->Amount() > 0 ? key : nullptr;
}

void ChestRewardDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    const auto* given = params.empty() ? nullptr : std::any_cast<RewardResults>(&params[0]);
    if (!given) platform::Log::Error("ChestReward: shown without its results; it lists nothing");
    rewardResults_ = given ? given->Copy() : RewardResults{};

    std::vector<std::shared_ptr<RewardResult>> listed;
    std::shared_ptr<RewardResult> firstCurrency;
    for (const auto& result : rewardResults_.rewards) {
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
    StopObserving();
    armed_ = false;
    if (buyButton) buyButton->gameObject().SetActive(false);
}

void ChestRewardDialog::SetContinueBuy(Currency* currency, const ChestDetail& chest, int64_t priceValue) {
    chest_ = chest;
    const bool keyHeld = HeldKey() != nullptr;
    if (!currency && !keyHeld) return;
    if (currency && currency->Name() == CardBox::kName && currency->Value() < static_cast<double>(priceValue) && !keyHeld)
        return;
    StopObserving();
    currencyId_ = currency ? currency->Id() : -1;
    priceValue_ = priceValue;
    if (currency) {
        currency->Subscibe(this, false);
        observing_ = true;
    }
    armed_ = true;
    if (buyButton) buyButton->gameObject().SetActive(true);
    ShowPrice();
}

void ChestRewardDialog::ShowPrice() {
    if (!price) return;
    if (Currency* currency = PriceCurrency()) {
        PriceConfig config;
        config.currencyId = currency->Id();
        config.value = priceValue_;
        price->SetPrice(config);
    }
    if (const ChestKey* key = HeldKey()) {
        if (price->icon) {
            price->icon->sprite = chest_.keyIcon.path;
            price->icon->gameObject().SetActive(true);
        }
        if (price->priceText) {
            price->priceText->SetText(std::to_string(key->Amount()));
            price->priceText->color = platform::Color::White();
        }
    }
    if (buyButton) buyButton->interactable = true;
}

void ChestRewardDialog::OnNotify(IObservable*, const Scopes&) {
    if (armed_) ShowPrice();
}

void ChestRewardDialog::OnBuyButtonClicked() {
    if (!armed_) return;
    Currency* currency = PriceCurrency();
    if (HeldKey() || (currency && currency->Value() >= static_cast<double>(priceValue_))) {
        if (onContinueBuy) onContinueBuy();
        return;
    }
    if (!currency) return;
    const std::string name = currency->Name();
    if (name == Coin::kName)
        CoinExchangeDialog::Show(static_cast<double>(priceValue_) - Coin::Value());
    else if (name != CardBox::kName)
        IAPOfferDialog::Show(static_cast<double>(priceValue_) - Cash::Value());
}

void ChestRewardDialog::OnWillHide() {
    Dialog::OnWillHide();
    StopObserving();
}

void ChestRewardDialog::StopObserving() {
    if (!observing_) return;
    observing_ = false;
    if (Currency* currency = PriceCurrency()) currency->Unsubcribe(this);
}

void ChestRewardDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "rewardContainer", rewardContainer);
    if (rewardContainer && !rewardContainer->GetComponentInChildren<UIRewardResult>(true))
        missing.emplace_back("rewardContainer (its first UIRewardResult cell)");
    Need(missing, "coinReward", coinReward);
    Need(missing, "buyButton", buyButton);
    Need(missing, "price", price);
}

}  // namespace gatehold
