#pragma once
// A shop screen: the current offer of one shop as cells, a rotating shop's countdown (the offer
// is rebuilt on the first tick after it is due), and the purchase a cell's press asks for.
//
// A purchase is one write: UserShop::Buy spends the price, counts it and delivers the content
// together. The delivery steps (ApplyBuyCurrency, ApplyBuyItem, ApplyBuyChest) are where a
// specialisation changes what is delivered; each returns whether the purchase went through, and
// only then are the delivery's event and onBuyShopItem raised.
//
// The cells are clones of a template: the shop's or the offer's own cell prefab when it names
// one, else the first cell the layout placed under `container`, which stays hidden. Each cell is
// named "Cell N", N counted from 1 in offer order, so a script reaches the second offer at
// `.../Items/"Cell 2"/Buy`.
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/widgets/TickHook.h"
#include "progression/shops/ShopId.h"
#include "progression/shops/ui/UIShopItem.h"

namespace gatehold {

class ChestDetail;
class Currency;
class Item;
class Shop;
class ShopItem;

class UIShop : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIShop)
public:
    class ShopItemContainer : public UIListContainer<ShopItem*, UIShopItem> {
    public:
        explicit ShopItemContainer(UIShop& shop) : shop_(shop) {}
        UIShopItem* GetTemplate(ShopItem* const& item) override;
        platform::Ref<UIShopItem> defaultTemplate;

    private:
        UIShop& shop_;
    };

    ShopId shopId;
    // The countdown to a rotating shop's next offer; optional.
    platform::ObjectRef<platform::Text> refreshTimeText;
    // The cells' parent; the shop's own object when unset.
    platform::ObjectRef<platform::GameObject> container;

    platform::Event<UIShopItem&> onShopItemSelected;
    platform::Event<UIShopItem&> onBuyShopItem;
    platform::Event<ShopItem&, Item&> onBuyItem;
    platform::Event<ShopItem&, Currency&> onBuyCurrency;
    platform::Event<ShopItem&, const ChestDetail&> onBuyChest;

    UIShop() : items_(*this) {}

    template <class V>
    void Visit(V& v) {
        v("shopId", shopId);
        v("refreshTimeText", refreshTimeText);
        v("container", container);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The cells showing the offer, in offer order.
    std::vector<UIShopItem*> UIShopItems() const;
    // The player's record of the shop; none when the block holds none.
    Shop* GetShop() const;

    // Rebuilds the cells from the shop's current offer.
    void UpdateShopItems();
    // A cell's press: the selection event, then the purchase when it can go through.
    virtual void OnBuyItem(UIShopItem& cell);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The offer in the order the cells show it; the base keeps the shop's order.
    virtual std::vector<ShopItem*> SortShopItems(std::vector<ShopItem*> items) { return items; }
    // A cell template for one offer ahead of the offer's own; none here.
    virtual UIShopItem* GetCustomTemplate(const ShopItem& /*item*/) { return nullptr; }
    // The base purchase: the selection event, then, when the offer can be bought, its delivery
    // and onBuyShopItem. True when it was bought.
    bool Purchase(UIShopItem& cell);
    virtual bool ApplyBuyItem(ShopItem& item);
    virtual bool ApplyBuyCurrency(ShopItem& item);
    virtual bool ApplyBuyChest(ShopItem& item);

    // The countdown's text now.
    void WriteRefreshTime();

private:
    void OnTick();

    ShopItemContainer items_;
    TickHook tick_;
};

}  // namespace gatehold
