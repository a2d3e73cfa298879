/*
 * Resolves a price's currency id through the root definitions asset and formats the price as text.
 * Each call looks the currency up anew, and an unavailable asset counts as an unknown currency.
 */
#include "framework/rewards/PriceConfig.h"

#include <fmt/format.h>

#include "framework/items/CurrencyDefinition.h"
#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {

const CurrencyDefinition* PriceConfig::Currency() const {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return root ? root->FindCurrency(currencyId) : nullptr;
}

std::string PriceConfig::CurrencyName() const {
    const CurrencyDefinition* currency = Currency();
    return currency ? currency->name : "";
}

std::string PriceConfig::ToString() const {
    const CurrencyDefinition* currency = Currency();
    // With no currency of id 7 and a value of 10, the text is "currency 7 - 10".
    const std::string name = currency ? currency->name : "currency " + std::to_string(currencyId);
    return fmt::format("{} - {}", name, value);
}

}  // namespace gatehold
