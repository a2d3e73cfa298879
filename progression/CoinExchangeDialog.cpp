/*
 * Runs a coin sale from shortfall to payment. Show passes the rounded coins as the only parameter,
 * OnWillShow fixes that amount and its price in two fields, and a click trades exactly those
 * values or turns to the package offer.
 */
#include "progression/CoinExchangeDialog.h"

#include "framework/util/NumberExt.h"
#include "presentation/effects/CurrencyParticle.h"
#include "presentation/views/DialogManager.h"
#include "progression/CurrencyExchangeRules.h"
#include "progression/CurrencyFacade.h"
#include "services/IAPOfferDialog.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

CoinExchangeDialog* CoinExchangeDialog::Show(double currencyNeed) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    // Rounding here and again in OnWillShow agrees: 123 becomes 130, and 130 stays 130.
    const auto coins = static_cast<double>(CoinExchange::CoinsToBuy(currencyNeed));
    return dynamic_cast<CoinExchangeDialog*>(manager->ShowWithParams(kName, {coins}));
}

void CoinExchangeDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<CoinExchangeDialog> self(this);
    if (button) button->onClick.Add([self] {
        if (self) self->OnExchangeClick();
    });
}

void CoinExchangeDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // Whole tens however the dialog was opened, so the price below is of what is sold.
    const int64_t coins = CoinExchange::CoinsToBuy(ParamOr<double>(params, 0, 0));
    valueGet = static_cast<double>(coins);
    valueSpend = static_cast<double>(CoinExchange::PriceInCash(coins));
    if (coinText) coinText->text = NumberExt::ToShortString(valueGet, 6, 0);
    if (priceText) priceText->text = NumberExt::ToShortString(valueSpend, 4, 0);
}

void CoinExchangeDialog::OnExchangeClick() {
    if (!IsShown()) return;
    // A refused exchange has moved nothing, so the balance still tells what is missing: a price of
    // 50 with 20 held offers 30.
    if (!CoinExchange::Exchange(static_cast<int64_t>(valueGet), static_cast<int64_t>(valueSpend))) {
        IAPOfferDialog::Show(valueSpend - Cash::Value());
        return;
    }
    // The burst needs the scene's particle templates; without them there is nothing to play.
    if (button && CurrencyParticle::Exists()) CurrencyParticle::PlayCash(button->gameObject().transform);
    Hide();
    // Reads the fields after Hide, which works because this class resets them only on the next
    // show.
    TrackingController::TrackingExchange(valueSpend, valueGet);
}

}  // namespace gatehold
