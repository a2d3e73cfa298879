#pragma once
// "CoinExchange": sells the player exactly the coins a coin-priced action lacks, rounded up to
// whole tens, for cash at the rate of the exchange row. Short of cash, it opens the package
// offer with the missing cash and stays open.
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"

namespace gatehold {

class CoinExchangeDialog : public Dialog {
    GATEHOLD_TYPE(CoinExchangeDialog)
public:
    static constexpr const char* kName = "CoinExchange";

    platform::ObjectRef<platform::Button> button;
    platform::ObjectRef<platform::Text> coinText;
    platform::ObjectRef<platform::Text> priceText;
    // The coins this showing sells and the cash they cost; worked out on each show.
    double valueGet = 0;
    double valueSpend = 0;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("button", button);
        v("coinText", coinText);
        v("priceText", priceText);
    }

    // Opens the exchange for `currencyNeed` missing coins; none when no dialog was shown.
    static CoinExchangeDialog* Show(double currencyNeed);
    void OnExchangeClick();

    // The parameter is the coins to sell.
    void OnWillShow(const ViewParams& params) override;

protected:
    void OnCreated() override;
};

}  // namespace gatehold
