#include "progression/shops/DailyOffer.h"

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "progression/RankConfig.h"
#include "progression/shops/UserShop.h"

namespace gatehold {

int32_t DailyOffer::RankShopId() {
    const GameConfig* config = GameConfig::Ins();
    const RankConfig* rank = config ? config->FindRankByTrophy(UserProperty::Trophy().AsInt()) : nullptr;
    return rank ? rank->shopId : -1;
}

Shop* DailyOffer::Take(int32_t shopId) {
    UserShop* block = UserShop::Ins();
    if (!block || !block->ActiveShop(shopId, false)) return nullptr;
    if (block->FindByGroup(shopId).empty()) block->ActiveShop(shopId, true);
    return block->FindShop(shopId);
}

int32_t DailyOffer::Follow(int32_t previousShopId) {
    const int32_t rankShop = RankShopId();
    if (rankShop < 0) return previousShopId;
    if (previousShopId >= 0 && previousShopId != rankShop)
        if (UserShop* block = UserShop::Ins()) block->DeactiveShop(previousShopId);
    Take(rankShop);
    return rankShop;
}

}  // namespace gatehold
