#pragma once
// What a price the player is short of opens to make it up.
#include <cstdint>

namespace gatehold {

class Currency;

// The coin exchange for a price in coins, the package offer for any other currency but card
// points (won in Coop, never sold), each for the amount missing. False, opening nothing, for card
// points or without a currency.
bool OfferShortfall(const Currency* currency, double price);

}  // namespace gatehold
