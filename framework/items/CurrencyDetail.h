#pragma once
// An amount of one currency as an authored record; nothing reads it during play.
#include <cstdint>

#include "framework/definitions/BaseDetail.h"
#include "framework/items/CurrencyDefinition.h"

namespace gatehold {

class CurrencyDetail : public BaseDetail<CurrencyDefinition> {
public:
    int32_t value = 0;

    CurrencyDetail() = default;
    explicit CurrencyDetail(const CurrencyDefinition& definition) : BaseDetail(definition) {}

    // GameDefinitionAsset::FindCurrency.
    const CurrencyDefinition* GetDefinition(int32_t id) const override;

    template <class V>
    void Visit(V& v) {
        BaseDetail::Visit(v);
        v("value", value);
    }
};

}  // namespace gatehold
