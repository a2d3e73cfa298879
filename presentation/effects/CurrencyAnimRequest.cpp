/*
 * Fills the base request with the currency's icon and keeps its id for matching.
 */
#include "presentation/effects/CurrencyAnimRequest.h"

#include "framework/items/Currency.h"

namespace gatehold {

CurrencyAnimRequest::CurrencyAnimRequest(const Currency& currency, int32_t amount)
    : AnimRequest(RewardType::Currency, currency.Icon(), amount), currencyId(currency.Id()) {}

}  // namespace gatehold
