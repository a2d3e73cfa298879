/*
 * Enters the map-skin screen, its current-skin panel and its skin cell in the engine's component
 * registry, which is what lets a layout name them.
 */
#include "progression/shops/skins/MapSkinTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "progression/shops/skins/UICurrentMapSkin.h"
#include "progression/shops/skins/UIMapSkin.h"
#include "progression/shops/skins/UIMapSkinInventory.h"

namespace gatehold {

void RegisterMapSkinTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<UIMapSkin>();
    ComponentRegistry::Register<UICurrentMapSkin>();
    ComponentRegistry::Register<UIMapSkinInventory>();
}

}  // namespace gatehold
