#pragma once
// The game-side reporters: each screen or handler calls one per player action, and the reporter
// turns it into the analytics facade's currency facts with the game's fixed names of currencies,
// item types and item ids. The level each fact carries is the player's match count.
#include <cstdint>
#include <string>

namespace gatehold {

class Currency;

class TrackingController {
public:
    TrackingController() = delete;

    // Diamonds exchanged for coins.
    static void TrackingExchange(double valueSpend, double valueGet);
    // A currency gift taken after a rewarded video: the coin record reports coins, any other
    // record diamonds.
    static void TrackingReviceBonus(const Currency& currency, int32_t value);

    // A match's status ("Start", "Win", "Lose") in the current mode.
    static void TrackingStatusMatch(const std::string& status);
    // The wave the match ended on.
    static void TrackingCountWave();
    // The coins a PVP result paid: the plain amount, or (x2) twice it after a rewarded video.
    static void TrackingCoinResult(int32_t coin, bool x2);
    // The balances a new player starts with, once the first name is chosen.
    static void TrackingCurrencyInit(double coin, double diamond);

    // The card points a Coop match earned.
    static void TrackingDualCardResult(int32_t card);
    // Coop plays refilled for `value` diamonds.
    static void TrackingDimondBuyDual(int32_t value);
    // A Coop play earned by a rewarded video.
    static void TrackingAdsBuyDual();
};

}  // namespace gatehold
