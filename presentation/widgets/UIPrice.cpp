/*
 * Holds a copy of a price and draws it as a coloured amount with a currency icon. Both setters
 * store the price first and then call UpdateUI, which looks up the player's balance afresh on each
 * call to choose the colour.
 */
#include "presentation/widgets/UIPrice.h"

#include "framework/items/Currency.h"
#include "framework/items/CurrencyDefinition.h"
#include "framework/util/NumberExt.h"
#include "framework/util/StringExt.h"
#include "framework/items/UserCurrency.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

Currency* UIPrice::GetCurrency() const {
    if (!price_) return nullptr;
    UserCurrency* block = UserCurrency::Ins();
    return block ? block->Get(price_->currencyId) : nullptr;
}

bool UIPrice::UserCanPay() const {
    const Currency* currency = GetCurrency();
    return currency && currency->Value() >= static_cast<double>(price_->value);
}

void UIPrice::SetPrice(const PriceConfig& price) {
    price_ = price;
    currencyId = price.currencyId;
    const CurrencyDefinition* definition = price.Currency();
    if (icon && definition && definition->icon) icon->sprite = definition->icon.path;
    UpdateUI();
}

void UIPrice::SetPriceValue(int64_t value) {
    if (!price_) {
        price_ = PriceConfig{};
        price_->currencyId = currencyId.id;
    }
    price_->value = value;
    UpdateUI();
}

void UIPrice::UpdateUI() {
    // Without a price or a balance the text, its colour and the icon's visibility stay as they
    // were. Past this line price_ is known to be set, so reading it is valid.
    if (!GetCurrency()) return;
    const int64_t value = price_->value;
    if (priceText) {
        priceText->SetText(value == 0 ? StringExt::ToLocalized(kFreeKey)
                                      : NumberExt::ToShortString(value, digit, precision));
        priceText->color = UserCanPay() ? platform::Color::White() : platform::Color::Red();
    }
    // A price of 0 reads as the free text, so no currency is drawn beside it.
    if (icon) icon->gameObject().SetActive(value != 0);
}

}  // namespace gatehold
