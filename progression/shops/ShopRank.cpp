/*
 * Finds the rank row from the player's trophies on each call and reads the daily shop or chest
 * contents from it; no row is kept here, so changed trophies count at the next call.
 */
#include "progression/shops/ShopRank.h"

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "progression/ChestDetail.h"
#include "progression/RankConfig.h"

namespace gatehold {

const RankConfig* ShopRank::Current() {
    const GameConfig* config = GameConfig::Ins();
    return config ? config->FindRankByTrophy(UserProperty::Trophy().AsInt()) : nullptr;
}

int32_t ShopRank::DailyOfferShopId(int32_t fallback) {
    const RankConfig* rank = Current();
    // A negative shopId means the row names no shop; 0 is a usable id.
    return rank && rank->shopId >= 0 ? rank->shopId : fallback;
}

ChestDetail ShopRank::ChestForRank(const ChestDetail& chest) {
    const RankConfig* rank = Current();
    return rank ? rank->OverrideChestContent(chest) : chest;
}

}  // namespace gatehold
