#pragma once
// A fly-in of one currency, played by the counters of that currency.
#include <cstdint>

#include "framework/items/CurrencyId.h"
#include "presentation/effects/AnimRequest.h"

namespace gatehold {

class Currency;

class CurrencyAnimRequest : public AnimRequest {
public:
    CurrencyAnimRequest() { type = RewardType::Currency; }
    // Type Currency, the currency's icon and id.
    CurrencyAnimRequest(const Currency& currency, int32_t amount);

    CurrencyId currencyId;
};

}  // namespace gatehold
