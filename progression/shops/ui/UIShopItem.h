#pragma once
// One cell of a shop screen: the bound offer's picture, name, amount and price, a sold-out mark,
// and the buy button, whose press the owning shop takes. It follows the price's balance and the
// offer's quantity while enabled.
//
// The button is pressable while the offer can be bought (the price covered and some left), or
// always on a `selectable` cell, whose press lets the shop open what makes up a shortfall; the
// shop's purchase still refuses what cannot be bought.
#include <functional>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/EventHook.h"
#include "presentation/widgets/UIPrice.h"

namespace gatehold {

class ShopItem;
class ShopItemDetail;

class UIShopItem : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UIShopItem)
public:
    platform::ObjectRef<platform::Image> icon;
    // The delivered item's own picture is built here when it has one; optional.
    platform::ObjectRef<platform::GameObject> itemViewContainer;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<platform::Text> valueText;
    platform::ObjectRef<UIPrice> price;
    platform::ObjectRef<platform::Button> buyButton;
    // Shown while the offer is sold out.
    platform::ObjectRef<platform::GameObject> outStockNode;
    // The icon takes its sprite's size.
    bool nativeSize = true;
    bool selectable = false;
    // The amount shows even when it is 1.
    bool alwaysShowValue = true;

    // Raised by a press of the buy button; the owning shop listens.
    std::function<void(UIShopItem&)> onBuyClick;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("itemViewContainer", itemViewContainer);
        v("nameText", nameText);
        v("valueText", valueText);
        v("price", price);
        v("buyButton", buyButton);
        v("outStockNode", outStockNode);
        v("nativeSize", nativeSize);
        v("selectable", selectable);
        v("alwaysShowValue", alwaysShowValue);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The bound offer; none before a bind or once the shop no longer holds it (a rebuild).
    ShopItem* GetShopItem() const;
    // The bound offer's detail id; 0 before a bind.
    int32_t DetailId() const { return detailId_; }
    const ShopItemDetail* Detail() const;
    // Quantity 0 (an unlimited offer is never sold out).
    bool OutStock() const;
    // The price widget's word: the balance covers the price.
    bool UserCanPay() const;
    platform::GameObject* ItemView() const { return itemView_.Get(); }

    // Binds the offer: a picture built for another offer goes, then the cell follows the new one.
    void SetData(const ShopItem& shopItem);
    virtual void UpdateUI();

    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Follows the price's balance and the offer (nothing without a bound offer).
    virtual void Subscribe();
    virtual void Unsubscribe();

private:
    int32_t detailId_ = 0;
    platform::Ref<platform::GameObject> itemView_;
    BlockSubscription currencySub_;
    BlockSubscription shopSub_;
    EventHook<&platform::Button::onClick> click_;
};

}  // namespace gatehold
