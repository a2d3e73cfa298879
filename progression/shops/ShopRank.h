#pragma once
// The player's rank row as the shop screens read it: the daily offer it names and the chest
// contents it gives.
#include <cstdint>

namespace gatehold {

class ChestDetail;
class RankConfig;

class ShopRank {
public:
    ShopRank() = delete;

    // The row for the player's trophies now; none without rank rows.
    static const RankConfig* Current();
    // The daily-offer shop of the current row; `fallback` when no row names one.
    static int32_t DailyOfferShopId(int32_t fallback);
    // The chest with the current row's contents; the chest as it is without a row.
    static ChestDetail ChestForRank(const ChestDetail& chest);
};

}  // namespace gatehold
