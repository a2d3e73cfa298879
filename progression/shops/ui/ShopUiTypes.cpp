/*
 * Makes the shop screens, their cells and the tab label known to the component registry by type,
 * and one method of the daily offer known by name.
 */
#include "progression/shops/ui/ShopUiTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/shops/ui/UIChestShop.h"
#include "progression/shops/ui/UIChestShopItem.h"
#include "progression/shops/ui/UICoinShop.h"
#include "progression/shops/ui/UIDailyOffer.h"
#include "progression/shops/ui/UIDailyShopItem.h"
#include "progression/shops/ui/UIShop.h"
#include "progression/shops/ui/UIShopItem.h"
#include "progression/shops/ui/UIShopTabLabel.h"

namespace gatehold {

void RegisterShopUiTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<UIShopItem>();
    ComponentRegistry::Register<UIDailyShopItem>();
    ComponentRegistry::Register<UIChestShopItem>();
    ComponentRegistry::Register<UIShop>();
    ComponentRegistry::Register<UICoinShop>();
    ComponentRegistry::Register<UIChestShop>();
    ComponentRegistry::Register<UIDailyOffer>();
    ComponentRegistry::Register<UIShopTabLabel>();
    // The text is the name a layout uses for the operation, so changing it breaks layouts that
    // call it. The C++ method can be renamed as long as the pointer here follows.
    ComponentOperations::Register<UIDailyOffer>("RefreshShop", &UIDailyOffer::RefreshShop);
}

}  // namespace gatehold
