#pragma once
// srcValue units of srcCurrency buy destValue units of destCurrency.
#include <cstdint>

namespace gatehold {

struct CurrencyExchange {
    int32_t srcCurrency = 0;
    int32_t destCurrency = 0;
    int32_t srcValue = 1;
    // A divisor: the asset drops rows where it is 0.
    int32_t destValue = 1;

    template <class V>
    void Visit(V& v) {
        v("srcCurrency", srcCurrency);
        v("destCurrency", destCurrency);
        v("srcValue", srcValue);
        v("destValue", destValue);
    }
};

}  // namespace gatehold
