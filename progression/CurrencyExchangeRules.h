#pragma once
// What the coin exchange and the currency gift move, apart from their dialogs: the coins a
// shortfall buys and their price in cash, the exchange itself, the choice and size of a gift and
// its grant. Every amount is a whole number worked out exactly.
#include <cstdint>

namespace gatehold {

class Currency;

class CoinExchange {
public:
    CoinExchange() = delete;

    // The coins bought for a shortfall: the least multiple of 10 that covers it (123 -> 130,
    // 120 -> 120, 12.5 -> 20); 0 for a shortfall of 0 or less.
    static int64_t CoinsToBuy(double currencyNeed);
    // The cash those coins cost: by the first exchange row from Cash to Coin,
    // ceil(srcValue x coins / destValue) in integers; one cash per coin without a row.
    static int64_t PriceInCash(int64_t coins);
    // Spends `cash` and grants `coins` when the player holds at least that much cash; false,
    // spending nothing, otherwise (the caller offers the missing cash, `cash` minus the balance).
    static bool Exchange(int64_t coins, int64_t cash);
};

class CurrencyGift {
public:
    CurrencyGift() = delete;

    // Both daily caps open: a fair draw between coins and cash; one open: that one; none: no
    // gift (none, with `value` 0).
    static Currency* RandomCurrency(int32_t& value);
    // The coins of a gift: the rank row's coinGiftFactor (1 without a row) times coinGiftValue,
    // rounded half to even.
    static Currency* ReturnCoin(int32_t& value);
    // The cash of a gift: diamondGiftValue.
    static Currency* ReturnCash(int32_t& value);
    // The grant once the rewarded ad was watched: counts the gift against its cap, adds the
    // amount and marks the rewarded-ad flag of the save record.
    static void Receive(Currency& currency, int32_t value);
};

}  // namespace gatehold
