#pragma once
// What the chest dialogs ask for a chest: one key of the chest when the player holds one, else a
// value in a currency. The balance and the key are looked up at every use, since either may
// change while a dialog shows the price.
#include <cstdint>
#include <string>

namespace gatehold {

class ChestKey;
class Currency;
class UIPrice;

struct ChestPrice {
    int32_t chestId = -1;
    // -1: no price currency.
    int32_t currencyId = -1;
    int64_t value = 0;

    // The price's balance; none without a price currency.
    gatehold::Currency* Currency() const;
    // The player's key record of the chest when it holds at least one key; none otherwise.
    ChestKey* HeldKey() const;
    // Whether the player can pay now: a key, or a balance that covers the value.
    bool Affordable() const;
    // Whether a press may be offered: a key, or any price but card points the player is short
    // of. A shortfall of coins or diamonds can be made up; card points are won, not sold.
    bool Purchasable() const;
    // For a price the player is short of, opens what makes it up: the coin exchange for coins,
    // the package offer for any other currency but card points. False, opening nothing, for
    // card points or without a currency.
    bool OfferShortfall() const;
    // Card points are won in Coop, never sold: no offer makes up a shortfall of them.
    static bool IsCardPoints(const gatehold::Currency& currency);
    // Paints the tag as a key of the chest: the key's icon and `text`, in white.
    static void ShowKey(UIPrice& price, const std::string& keyIcon, const std::string& text);
};

}  // namespace gatehold
