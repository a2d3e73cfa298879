/*
 * Drops exchange rows that cannot divide, checks the random tables and exchange rows, and prices
 * one currency in another. Init must filter before it validates: it stores what it dropped in
 * loadProblems_, and Validate starts from those lines so that later calls still report them.
 * Pricing takes the first usable row for the pair and rounds up, in whole-number arithmetic where
 * the amount allows it and in floating point otherwise.
 */
#include "framework/definitions/GameSettingAsset.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "framework/definitions/AssetCheck.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ItemAsset.h"
#include "platform/Log.h"

namespace gatehold {
namespace {

std::string Pair(const CurrencyExchange& row) {
    return std::to_string(row.srcCurrency) + " -> " + std::to_string(row.destCurrency);
}

std::string ExchangeRecord(size_t index, const CurrencyExchange& row) {
    return "currencyExchanges[" + std::to_string(index) + "] (" + Pair(row) + ")";
}

// ceil(src * amount / dest), for a whole amount with |amount| < 2^32: the product then fits 63 bits.
double ExactCeiling(int32_t src, int64_t amount, int32_t dest) {
    // The caller has to rule out a dest of 0, which would divide by zero here.
    const int64_t product = static_cast<int64_t>(src) * amount;
    int64_t quotient = product / dest;
    // Integer division cuts toward zero, which already is the ceiling of a negative result, so 1
    // is added just for a positive one with a remainder. 15 / 2 gives 7 and becomes 8; -15 / 2
    // gives -7 and stays.
    if (product % dest != 0 && ((product < 0) == (dest < 0))) ++quotient;
    double result = static_cast<double>(quotient);
    // A quotient beyond 2^53 may round down to a double below it; a price never rounds down.
    if (static_cast<long double>(result) < static_cast<long double>(quotient))
        result = std::nextafter(result, std::numeric_limits<double>::infinity());
    return result;
}

}  // namespace

void GameSettingAsset::Init() {
    AssetCheck check(ResourcePath() + ".json");
    std::vector<CurrencyExchange> kept;
    kept.reserve(currencyExchanges.size());
    for (size_t i = 0; i < currencyExchanges.size(); ++i) {
        const CurrencyExchange& row = currencyExchanges[i];
        if (row.destValue == 0) {
            // The index counts positions in the list as loaded, while Validate counts them after
            // the drop: if row 1 of three is dropped, the old row 2 appears there as row 1.
            check.Add(ExchangeRecord(i, row), "destValue", "0 cannot divide a price; the row is dropped");
            continue;
        }
        kept.push_back(row);
    }
    currencyExchanges = std::move(kept);
    // Replaced on each call, so a second Init on the filtered list leaves no dropped rows to
    // report.
    loadProblems_ = check.Take();
    for (const std::string& problem : Validate()) platform::Log::Error(problem);
}

std::vector<std::string> GameSettingAsset::Validate() const {
    AssetCheck check(ResourcePath() + ".json");
    check.Lines() = loadProblems_;

    check.Unique("", "itemRandoms", itemRandoms, false);
    ItemAsset* itemAsset = ItemAsset::Ins();
    // One line stands for the whole list when the item asset is absent; the id check below is then
    // skipped instead of failing for each entry.
    if (!itemAsset && !itemRandoms.empty())
        check.Add("itemRandoms", "", "item ids are not checked: " + ItemAsset::ResourcePath() + ".json did not load");
    for (size_t i = 0; i < itemRandoms.size(); ++i) {
        const ItemRandomDetail& table = itemRandoms[i];
        const std::string record = AssetCheck::Record("itemRandoms", i, table);
        if (table.randoms.empty()) check.Add(record, "randoms", "the table has no entries to draw");
        for (size_t j = 0; j < table.randoms.size(); ++j) {
            const RandomDetail& entry = table.randoms[j];
            const std::string field = "randoms[" + std::to_string(j) + "]";
            if (entry.weight < 0)
                check.Add(record, field + ".weight", "negative weight " + std::to_string(entry.weight) + " counts as 0");
            if (itemAsset && !itemAsset->Find(entry.itemId))
                check.Add(record, field + ".itemId", "no item has the id " + std::to_string(entry.itemId));
        }
    }

    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    if (!root && !currencyExchanges.empty())
        check.Add("currencyExchanges", "",
                  "currency ids are not checked: " + GameDefinitionAsset::ResourcePath() + ".json did not load");
    // Direction counts: 1 -> 2 and 2 -> 1 are different pairs, and a second 1 -> 2 is reported.
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (size_t i = 0; i < currencyExchanges.size(); ++i) {
        const CurrencyExchange& row = currencyExchanges[i];
        const std::string record = ExchangeRecord(i, row);
        // Init removes such rows, so this finds those added later or a list that Init has not
        // processed.
        if (row.destValue == 0) check.Add(record, "destValue", "0 cannot divide a price; the row is not used");
        if (row.destValue < 0)
            check.Add(record, "destValue", std::to_string(row.destValue) + " is below 0: every price would run the wrong way");
        // A row that asks nothing (or pays) for what it sells would give the currency away.
        if (row.srcValue <= 0)
            check.Add(record, "srcValue",
                      "must be at least 1 (is " + std::to_string(row.srcValue) + "): the exchange would give its currency for nothing");
        if (root && !root->FindCurrency(row.srcCurrency))
            check.Add(record, "srcCurrency", "no currency has the id " + std::to_string(row.srcCurrency));
        if (root && !root->FindCurrency(row.destCurrency))
            check.Add(record, "destCurrency", "no currency has the id " + std::to_string(row.destCurrency));
        if (!pairs.emplace(row.srcCurrency, row.destCurrency).second)
            check.Add(record, "", "an earlier row prices the same pair, so this one is never used");
    }
    return check.Take();
}

const ItemRandomDetail* GameSettingAsset::FindItemRandom(int32_t itemRandomId) const {
    for (const ItemRandomDetail& table : itemRandoms)
        if (table.id == itemRandomId) return &table;
    return nullptr;
}

// With srcValue 3 and destValue 10, asking for 25 gives 75 / 10 = 7.5, so the price is 8.
double GameSettingAsset::GetExchangeValue(int32_t srcCurrency, int32_t destCurrency, double valueGet) const {
    for (const CurrencyExchange& row : currencyExchanges) {
        if (row.srcCurrency != srcCurrency || row.destCurrency != destCurrency) continue;
        // Such a row was refused at load; one added since cannot price anything either.
        if (row.destValue == 0) continue;
        constexpr double kExactLimit = 4294967296.0;  // 2^32
        // This test also makes the cast to int64_t valid. A fraction, an infinity or a NaN fails
        // it and takes the floating-point path below.
        if (std::trunc(valueGet) == valueGet && std::fabs(valueGet) < kExactLimit)
            return ExactCeiling(row.srcValue, static_cast<int64_t>(valueGet), row.destValue);
        const long double quotient =
            static_cast<long double>(row.srcValue) * static_cast<long double>(valueGet) / row.destValue;
        return static_cast<double>(std::ceil(quotient));
    }
    // Without a usable row the two currencies trade one for one, and a fractional amount is
    // returned without rounding up.
    return valueGet;
}

}  // namespace gatehold
