/*
 * Holds the arithmetic and balance changes behind the coin exchange and the currency gift. For an
 * exchange, the shortfall becomes a coin amount, the amount a price, and Exchange moves both
 * balances. For a gift, RandomCurrency checks the caps in the save record and returns a currency
 * with its amount, which Receive later counts and grants.
 */
#include "progression/CurrencyExchangeRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/GameConfig.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/definitions/GameSettingAsset.h"
#include "framework/items/Currency.h"
#include "platform/Random.h"
#include "progression/CurrencyFacade.h"

namespace gatehold {
namespace {

// Amounts a balance (a double) holds exactly.
constexpr int64_t kMaxExact = int64_t{1} << 53;

}  // namespace

int64_t CoinExchange::CoinsToBuy(double currencyNeed) {
    // Written as a negated test so that NaN also gives 0.
    if (!(currencyNeed > 0)) return 0;
    // Caps before the cast, since converting a double beyond the int64 range is undefined.
    if (currencyNeed >= static_cast<double>(kMaxExact)) return kMaxExact;
    const auto whole = static_cast<int64_t>(std::ceil(currencyNeed));
    // Integer division drops the remainder after adding 9: 12.5 is first raised to 13, then 22 /
    // 10 * 10 gives 20.
    return (whole + 9) / 10 * 10;
}

int64_t CoinExchange::PriceInCash(int64_t coins) {
    const GameSettingAsset* settings = GameSettingAsset::Ins();
    const gatehold::Currency* cash = Cash::Currency();
    const gatehold::Currency* coin = Coin::Currency();
    // Missing settings or either currency record also falls back to one cash per coin.
    if (!settings || !cash || !coin) return coins;
    const double price = settings->GetExchangeValue(cash->Id(), coin->Id(), static_cast<double>(coins));
    if (!(price > 0)) return 0;
    return price >= static_cast<double>(kMaxExact) ? kMaxExact : static_cast<int64_t>(price);
}

bool CoinExchange::Exchange(int64_t coins, int64_t cash) {
    // All checks come before the first change, so a refusal leaves both balances untouched.
    // Holding exactly the price is enough.
    if (coins < 0 || cash < 0 || Cash::Value() < static_cast<double>(cash)) return false;
    Cash::AddValue(-static_cast<double>(cash), true);
    Coin::AddValue(static_cast<double>(coins), true);
    return true;
}

Currency* CurrencyGift::RandomCurrency(int32_t& value) {
    value = 0;
    const GameConfig* config = GameConfig::Ins();
    const UserSaveData* save = UserSaveData::Ins();
    if (!config || !save) return nullptr;
    const bool cashOpen = save->maxDiamondGiftReceived < config->maxDiamondGift;
    const bool coinOpen = save->maxCoinGiftReceived < config->maxCoinGift;
    // A draw of 1 gives coins, otherwise cash.
    if (cashOpen && coinOpen) return platform::Random::Default().Range(0, 2) == 1 ? ReturnCoin(value) : ReturnCash(value);
    if (cashOpen) return ReturnCash(value);
    if (coinOpen) return ReturnCoin(value);
    return nullptr;
}

Currency* CurrencyGift::ReturnCoin(int32_t& value) {
    value = 0;
    const GameConfig* config = GameConfig::Ins();
    gatehold::Currency* coin = Coin::Currency();
    if (!config || !coin) return nullptr;
    const RankConfig* rank = config->FindRank(UserProperty::Rank().AsInt());
    // The player's current rank picks the factor.
    const float factor = rank ? rank->coinGiftFactor : 1.0f;
    // The factor as stored times the whole base, formed exactly (a float and an int32 fit the
    // long double's 64-bit mantissa), then rounded half to even (the default rounding mode).
    const long double exact = static_cast<long double>(factor) * config->coinGiftValue;
    // Ties go to the even neighbour: 1.5 x 15 = 22.5 gives 22, while 1.5 x 25 = 37.5 gives 38.
    const long double rounded = std::nearbyintl(exact);
    // A negative or NaN product still returns the coin record, but with `value` left at 0.
    if (!(rounded >= 0)) return coin;
    // Clamps before narrowing, because a large factor can exceed int32.
    value = rounded > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(rounded);
    return coin;
}

Currency* CurrencyGift::ReturnCash(int32_t& value) {
    value = 0;
    const GameConfig* config = GameConfig::Ins();
    gatehold::Currency* cash = Cash::Currency();
    if (!config || !cash) return nullptr;
    // A negative setting counts as a gift of 0.
    value = std::max(0, config->diamondGiftValue);
    return cash;
}

void CurrencyGift::Receive(Currency& currency, int32_t value) {
    // The gift and the day's count of gifts are one write: a gift kept with its count unraised
    // would let the day's cap be passed.
    LocalData::WriteTogether gift;
    if (UserSaveData* save = UserSaveData::Ins()) {
        save->coopPlayTimeForSearching = 1;
        // Compares record addresses, so the caller must pass the block's own coin record; any
        // other object counts against the cash cap.
        if (&currency == Coin::Currency())
            ++save->maxCoinGiftReceived;
        else
            ++save->maxDiamondGiftReceived;
        save->dirty = true;
        save->Save();
    }
    // Runs while `gift` is still in scope, which keeps the amount in the same write as the count
    // above.
    currency.AddValue(value, true, UnitApplyType::Single);
}

}  // namespace gatehold
