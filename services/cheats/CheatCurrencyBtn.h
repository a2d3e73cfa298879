#pragma once
// A cheat button adding `value` of the currency named `currencyName` to the player's balance.
// A name the currency block has no record of makes it do nothing.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"

namespace gatehold {

class CheatCurrencyBtn : public platform::Component {
    GATEHOLD_TYPE(CheatCurrencyBtn)
public:
    std::string currencyName;
    int32_t value = 100000;

    template <class V>
    void Visit(V& v) {
        v("currencyName", currencyName);
        v("value", value);
    }

    // True when a record was paid.
    bool CheatMoney();

protected:
    void OnCreated() override;
};

}  // namespace gatehold
