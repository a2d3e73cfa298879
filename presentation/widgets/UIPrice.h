#pragma once
// A price tag: the amount in short form (or "free"), white when the player can pay it and red
// when not. It does not follow the balance; its owners call UpdateUI when balances change.
#include <cstdint>
#include <optional>

#include "framework/items/CurrencyId.h"
#include "framework/rewards/PriceConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/UICurrency.h"

namespace gatehold {

class Currency;

class UIPrice : public platform::Component {
    GATEHOLD_TYPE(UIPrice)
public:
    static constexpr const char* kFreeKey = "TXT_FREE";

    CurrencyId currencyId;
    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<platform::Text> priceText;
    int32_t digit = 6;
    int32_t precision = 0;
    // Stored with the layout; not used.
    UICurrency::CurrencyAlignment alignment = UICurrency::CurrencyAlignment::Left;

    template <class V>
    void Visit(V& v) {
        v("currencyId", currencyId);
        v("icon", icon);
        v("priceText", priceText);
        v("digit", digit);
        v("precision", precision);
        v("alignment", alignment);
    }

    // The widget's own copy of the price: changing it never reaches the record it came from
    // (a shop's authored price, say).
    const std::optional<PriceConfig>& Price() const { return price_; }
    // The player's balance in the price's currency; none without a price or such a balance.
    Currency* GetCurrency() const;
    // The balance covers the price; false without a price or a balance.
    bool UserCanPay() const;

    // Binds a copy of `price` and takes its currency (and that currency's icon, when it has one).
    void SetPrice(const PriceConfig& price);
    // Sets the bound price's value; without one, binds a new price in `currencyId` first.
    void SetPriceValue(int64_t value);
    void UpdateUI();

private:
    std::optional<PriceConfig> price_;
};

}  // namespace gatehold
