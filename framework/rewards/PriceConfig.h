#pragma once
// A cost: an amount of one currency (shop items, the spin wheel, price labels).
#include <cstdint>
#include <string>

#include "platform/JsonTypes.h"

namespace gatehold {

class CurrencyDefinition;

class PriceConfig {
public:
    int32_t currencyId = -1;
    int64_t value = 10;

    // GameDefinitionAsset::FindCurrency(currencyId); none when there is no such currency.
    const CurrencyDefinition* Currency() const;
    // The currency's name; "" when there is no such currency.
    std::string CurrencyName() const;
    // "<currency name> - <value>"; a price naming no currency shows "currency <id>" as its name,
    // so a broken price is still recognisable in a log.
    std::string ToString() const;

    template <class V>
    void Visit(V& v) {
        v("currencyId", currencyId);
        v("value", value);
    }
};

}  // namespace gatehold
