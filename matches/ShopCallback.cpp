/*
 * Passes a shop's rotation to FireStore when its id equals dailyOffer. The hook holds a Ref and
 * tests it before calling the handler.
 */
#include "matches/ShopCallback.h"

#include "matches/FireStore.h"
#include "progression/shops/UserShop.h"

namespace gatehold {

void ShopCallback::OnCreated() {
    UserShop* shops = UserShop::Ins();
    if (!shops) return;
    platform::Ref<ShopCallback> self(this);
    shops->onShopRefresh = [self](Shop& shop) {
        if (self) self->OnShopRefresh(shop);
    };
}

void ShopCallback::OnShopRefresh(Shop& shop) {
    if (shop.ShopId() == dailyOffer) FireStore::UpdateDailyOffer(shop);
}

}  // namespace gatehold
