#pragma once
// The coin shop: coin packs for diamonds. A pack the player cannot pay opens the package offer
// for the diamonds missing; a bought pack flies its coins in and bursts diamonds at the cell.
#include "progression/shops/ui/UIShop.h"

namespace gatehold {

class UICoinShop : public UIShop {
    GATEHOLD_TYPE(UICoinShop)
public:
    template <class V>
    void Visit(V& v) {
        UIShop::Visit(v);
    }

    void OnBuyItem(UIShopItem& cell) override;

protected:
    void OnCreated() override;
};

}  // namespace gatehold
