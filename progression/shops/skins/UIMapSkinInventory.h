#pragma once
// The map-skin screen: the current skin, the skins the player owns (the default skin aside) to
// choose from, and the skins the map-skin shop still sells. A skin the player owns is never on
// sale, and a purchase of one is refused without taking anything. It follows the current skin
// for its whole life.
//
// Owned cells and sale cells are clones of the first cell the layout placed in each list (kept
// hidden), each named after its skin ("Dune Gate"), so a script reaches `.../Owned/List/"Dune
// Gate"/Select` and `.../ForSale/List/"Dune Gate"/Buy`.
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/widgets/BlockSubscription.h"
#include "progression/shops/ShopId.h"
#include "progression/shops/skins/UICurrentMapSkin.h"
#include "progression/shops/skins/UIMapSkin.h"
#include "progression/shops/ui/UIShopItem.h"

namespace gatehold {

class MapSkin;
class ShopItem;

class UIMapSkinInventory : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UIMapSkinInventory)
public:
    ShopId mapSkinShop;
    platform::ObjectRef<UICurrentMapSkin> currentMapSkin;
    platform::ObjectRef<platform::GameObject> unlockedNode;
    platform::ObjectRef<platform::GameObject> unlockedContainer;
    platform::ObjectRef<platform::GameObject> lockedNode;
    platform::ObjectRef<platform::GameObject> lockedContainer;

    UIListContainer<MapSkin*, UIMapSkin> unlockedSkins;
    UIListContainer<ShopItem*, UIShopItem> lockedSkins;

    template <class V>
    void Visit(V& v) {
        v("mapSkinShop", mapSkinShop);
        v("currentMapSkin", currentMapSkin);
        v("unlockedNode", unlockedNode);
        v("unlockedContainer", unlockedContainer);
        v("lockedNode", lockedNode);
        v("lockedContainer", lockedContainer);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The owned skins listed (the default skin aside), in inventory order.
    static std::vector<MapSkin*> OwnedSkins();
    // The offers of the shop still on sale to the player: some left, and not owned already.
    std::vector<ShopItem*> SaleItems() const;

    // Rebuilds the screen.
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // A sale cell's press: the skin bought in one write, or what makes up a shortfall opened.
    void OnBuySkin(UIShopItem& cell);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
