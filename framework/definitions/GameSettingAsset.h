#pragma once
// The random item tables and the currency exchange rows.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/items/CurrencyExchange.h"
#include "framework/items/ItemRandomDetail.h"
#include "framework/boot/SingletonScriptObject.h"

namespace gatehold {

class GameSettingAsset : public SingletonScriptObject<GameSettingAsset> {
    GATEHOLD_ASSET(GameSettingAsset)
public:
    std::vector<ItemRandomDetail> itemRandoms;
    std::vector<CurrencyExchange> currencyExchanges;

    // Drops exchange rows with destValue 0 (they cannot price anything) and logs every problem.
    void Init();

    // One line per problem: file, record and field. Includes the rows Init dropped. Item ids
    // and currency ids are checked against ItemAsset and GameDefinitionAsset.
    std::vector<std::string> Validate() const;

    // The first table with that id; none when there is none.
    const ItemRandomDetail* FindItemRandom(int32_t itemRandomId) const;

    // The amount of srcCurrency that buys `valueGet` of destCurrency: by the first row for that
    // pair (the reverse pair does not match), srcValue * valueGet / destValue rounded up to a
    // whole number, computed exactly for whole amounts below 2^32; `valueGet` unchanged when
    // there is no row.
    double GetExchangeValue(int32_t srcCurrency, int32_t destCurrency, double valueGet) const;

    template <class V>
    void Visit(V& v) {
        v("itemRandoms", itemRandoms);
        v("currencyExchanges", currencyExchanges);
    }

private:
    std::vector<std::string> loadProblems_;
};

}  // namespace gatehold
