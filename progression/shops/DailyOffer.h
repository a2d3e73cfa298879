#pragma once
// The daily offer is the rank's own rotating shop: each rank row names one. Whatever shows it
// (the shop page, `gatehold shops`) takes it through here, so the offer follows the rank and is
// never shown empty.
#include <cstdint>

namespace gatehold {

class Shop;

class DailyOffer {
public:
    DailyOffer() = delete;

    // Readies shop `shopId` to be shown: rebuilt when due, and also when it holds no items (the
    // switch away from it emptied it). None for an id no shop has.
    static Shop* Take(int32_t shopId);
    // Leaves `previousShopId` for the rank's shop when they differ (the one left is emptied),
    // then takes the shop now shown: the rank's, or `previousShopId` when the rank names none.
    // Its id.
    static int32_t Follow(int32_t previousShopId);
};

}  // namespace gatehold
