#pragma once
// The shop's tab label, with a mark while something in the shop waits for the player: a free
// item of the daily offer of the player's rank now, or a key of a chest the chest shop sells.
// The main view reads which, to scroll the shop to it on a tap of the tab.
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/UITabLabel.h"
#include "presentation/widgets/BlockSubscription.h"
#include "progression/shops/ShopId.h"
#include "progression/shops/ui/UIChestShop.h"

namespace gatehold {

class UIShopTabLabel : public UITabLabel, public IObserver {
    GATEHOLD_TYPE(UIShopTabLabel)
public:
    platform::ObjectRef<UIChestShop> chestShop;
    // The daily offer read when no rank row names one.
    ShopId dailyOfferShopId;
    platform::ObjectRef<platform::GameObject> notify;

    template <class V>
    void Visit(V& v) {
        UITabLabel::Visit(v);
        v("chestShop", chestShop);
        v("dailyOfferShopId", dailyOfferShopId);
        v("notify", notify);
    }

    bool HaveFree() const { return haveFree_; }
    bool HaveKey() const { return haveKey_; }

    // Evaluates both and shows the mark when either holds.
    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    bool haveFree_ = false;
    bool haveKey_ = false;
    BlockSubscription currencySub_;
    BlockSubscription inventorySub_;
    BlockSubscription shopSub_;
};

}  // namespace gatehold
