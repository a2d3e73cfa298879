/*
 * Switches the player between shops on the UserShop block and refills an empty shop before handing
 * it out; Follow returns an id even when there is no block.
 */
#include "progression/shops/DailyOffer.h"

#include "progression/shops/ShopRank.h"
#include "progression/shops/UserShop.h"

namespace gatehold {

Shop* DailyOffer::Take(int32_t shopId) {
    UserShop* block = UserShop::Ins();
    if (!block || !block->ActiveShop(shopId, false)) return nullptr;
    // The unforced call above leaves a shop that is not yet due as it is, even an emptied one, so
    // this call forces the draw.
    if (block->FindByGroup(shopId).empty()) block->ActiveShop(shopId, true);
    return block->FindShop(shopId);
}

int32_t DailyOffer::Follow(int32_t previousShopId) {
    const int32_t shown = ShopRank::DailyOfferShopId(previousShopId);
    if (previousShopId >= 0 && previousShopId != shown)
        if (UserShop* block = UserShop::Ins()) block->DeactiveShop(previousShopId);
    Take(shown);
    return shown;
}

}  // namespace gatehold
