#pragma once
// The player's currency balances, one per currency definition of the root definitions asset,
// kept by definition id; observers follow a currency under its name as scope.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/items/Currency.h"
#include "framework/data/LocalData.h"
#include "framework/values/UnitApplyType.h"

namespace gatehold {

class UserCurrency : public UserDataBlock<UserCurrency> {
    GATEHOLD_BLOCK(UserCurrency)
public:
    // One listener each, for the whole game: setting a hook replaces the earlier listener.
    using Hook = std::function<void(Currency&, UnitApplyType)>;
    // A change lowered a balance.
    Hook onCurrencyUsed;
    // A change raised a balance.
    Hook onCurrencyAdded;

    UserCurrency() = default;
    // The balances point back at this block, and the name map into it.
    UserCurrency(const UserCurrency&) = delete;
    UserCurrency& operator=(const UserCurrency&) = delete;

    // A new list, in id order, including balances whose definitions are gone.
    std::vector<Currency*> Currencies();
    // None when there is no balance of that definition name or id. Balances whose definitions
    // are gone are found by id only.
    Currency* Get(const std::string& currencyName);
    Currency* Get(int32_t currencyId);

    // Adds a balance for every currency definition that has none (marking the block dirty) and
    // rebuilds the name map. Balances whose definitions are gone are kept, values and all, so
    // that a definition taken out by mistake and put back loses nothing.
    void OnLoad() override;
    std::vector<std::string> MissingAssets() const override;

    template <class V>
    void Visit(V& v) {
        v("idMaps", idMaps);
    }

private:
    std::map<int32_t, Currency> idMaps;
    // Not saved: rebuilt at every load under the definitions' current names.
    std::map<std::string, Currency*> stringMaps;
};

}  // namespace gatehold
