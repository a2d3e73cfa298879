/*
 * Sends a player who lacks the price to the matching offer, choosing by currency name. The caller
 * must already know the price is not covered, as the difference is passed on unchecked.
 */
#include "progression/CurrencyShortfall.h"

#include "framework/items/Currency.h"
#include "progression/CoinExchangeDialog.h"
#include "progression/CurrencyFacade.h"
#include "services/IAPOfferDialog.h"

namespace gatehold {

bool OfferShortfall(const Currency* currency, double price) {
    if (!currency || currency->Name() == CardBox::kName) return false;
    // With a price of 500 and 380 coins held, the exchange is asked for 120.
    if (currency->Name() == Coin::kName)
        CoinExchangeDialog::Show(price - Coin::Value());
    else
        IAPOfferDialog::Show(price - Cash::Value());
    return true;
}

}  // namespace gatehold
