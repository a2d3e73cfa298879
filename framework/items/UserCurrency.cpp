/*
 * Holds the balances by id in a map that owns them, with a second map from name to pointer for
 * lookups by name. OnLoad completes the first from the definitions and then builds the second, so
 * lookups by name find nothing before it has run. The pointers stay good because std::map does not
 * move its elements on insertion.
 */
#include "framework/items/UserCurrency.h"

#include "framework/definitions/GameDefinitionAsset.h"
#include "platform/Log.h"

namespace gatehold {

std::vector<Currency*> UserCurrency::Currencies() {
    std::vector<Currency*> out;
    out.reserve(idMaps.size());
    for (auto& [id, currency] : idMaps) out.push_back(&currency);
    return out;
}

Currency* UserCurrency::Get(const std::string& currencyName) {
    auto it = stringMaps.find(currencyName);
    return it == stringMaps.end() ? nullptr : it->second;
}

Currency* UserCurrency::Get(int32_t currencyId) {
    auto it = idMaps.find(currencyId);
    return it == idMaps.end() ? nullptr : &it->second;
}

void UserCurrency::OnLoad() {
    const GameDefinitionAsset* asset = GameDefinitionAsset::Ins();
    if (asset) {
        for (const CurrencyDefinition& definition : asset->currencies) {
            // A balance that was read from the save keeps its amount; only a missing id gets a
            // fresh one.
            if (idMaps.count(definition.id)) continue;
            idMaps.emplace(definition.id, Currency(definition));
            dirty = true;
        }
    } else {
        platform::Log::Error("UserCurrency: no currency definitions; the saved balances are kept, unnamed");
    }
    // Without the definitions asset this map stays empty, and balances are reachable by id only.
    stringMaps.clear();
    for (auto& [id, currency] : idMaps) {
        // Set before the definition checks, so that balances without a definition get their owner
        // too.
        currency.owner_ = this;
        if (!asset) continue;
        const CurrencyDefinition* definition = asset->FindCurrency(id);
        if (!definition) {
            platform::Log::Warning("UserCurrency: the saved balance \"" + currency.name + "\" of id " +
                                   std::to_string(id) +
                                   " has no currency definition; it is kept but cannot be reached by name");
            continue;
        }
        stringMaps[definition->name] = &currency;
    }
}

std::vector<std::string> UserCurrency::MissingAssets() const { return UnavailableAssets<GameDefinitionAsset>(); }

}  // namespace gatehold
