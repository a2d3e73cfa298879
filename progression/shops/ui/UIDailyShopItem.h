#pragma once
// A daily-offer cell: a shop cell with a mark on a free offer that is still to be taken.
#include "progression/shops/ui/UIShopItem.h"

namespace gatehold {

class UIDailyShopItem : public UIShopItem {
    GATEHOLD_TYPE(UIDailyShopItem)
public:
    platform::ObjectRef<platform::GameObject> notify;

    template <class V>
    void Visit(V& v) {
        UIShopItem::Visit(v);
        v("notify", notify);
    }

    void UpdateUI() override;
};

}  // namespace gatehold
