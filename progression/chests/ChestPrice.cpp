/*
 * Answers whether a chest can be paid for, with a held key tested ahead of any balance. Each
 * answer starts again from the chest and currency ids through the user singletons, so no pointer
 * is kept between calls. HeldKey and Currency do the lookups, and the payment checks build on
 * them.
 */
#include "progression/chests/ChestPrice.h"

#include "framework/items/ChestKey.h"
#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "presentation/widgets/UIPrice.h"
#include "progression/CurrencyFacade.h"
#include "progression/CurrencyShortfall.h"

namespace gatehold {

gatehold::Currency* ChestPrice::Currency() const {
    UserCurrency* block = UserCurrency::Ins();
    return block && currencyId >= 0 ? block->Get(currencyId) : nullptr;
}

ChestKey* ChestPrice::HeldKey() const {
    const UserInventory* inventory = UserInventory::Ins();
    ChestKey* key = inventory ? inventory->FindChestKey(chestId) : nullptr;
    return key && key->Amount() > 0 ? key : nullptr;
}

bool ChestPrice::Affordable() const {
    if (HeldKey()) return true;
    const gatehold::Currency* currency = Currency();
    // The value is compared as a double, and a balance equal to it is enough.
    return currency && currency->Value() >= static_cast<double>(value);
}

bool ChestPrice::Purchasable() const {
    if (HeldKey()) return true;
    const gatehold::Currency* currency = Currency();
    if (!currency) return false;
    // With a value of 100 and a balance of 60, card points give false and any other currency gives
    // true, though Affordable is false for both.
    return !IsCardPoints(*currency) || currency->Value() >= static_cast<double>(value);
}

bool ChestPrice::OfferShortfall() const { return gatehold::OfferShortfall(Currency(), static_cast<double>(value)); }

bool ChestPrice::IsCardPoints(const gatehold::Currency& currency) { return currency.Name() == CardBox::kName; }

void ChestPrice::ShowKey(UIPrice& price, const std::string& keyIcon, const std::string& text) {
    if (price.icon) {
        price.icon->sprite = keyIcon;
        price.icon->gameObject().SetActive(true);
    }
    if (price.priceText) {
        price.priceText->SetText(text);
        price.priceText->color = platform::Color::White();
    }
}

}  // namespace gatehold
