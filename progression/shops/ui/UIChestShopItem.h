#pragma once
// A chest-shop cell: a shop cell that, while the player holds a key of its chest, shows the key
// in place of the price and a mark. It follows the chest's key record too.
#include "presentation/widgets/BlockSubscription.h"
#include "progression/shops/ui/UIShopItem.h"

namespace gatehold {

class UIChestShopItem : public UIShopItem {
    GATEHOLD_TYPE(UIChestShopItem)
public:
    platform::ObjectRef<platform::GameObject> notify;

    template <class V>
    void Visit(V& v) {
        UIShopItem::Visit(v);
        v("notify", notify);
    }

    // The keys held of the bound chest; 0 for an offer that is no chest.
    int32_t HeldKeys() const;
    void UpdateUI() override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    BlockSubscription inventorySub_;
};

}  // namespace gatehold
