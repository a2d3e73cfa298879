/*
 * Enters the two hero dialogs and the two card widgets in the engine's component registry by type,
 * in one call; another card component would get its own line here.
 */
#include "progression/cards/CardsTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "progression/cards/HeroDialog.h"
#include "progression/cards/UICardBox.h"
#include "progression/cards/UIHero3D.h"
#include "progression/cards/UpgradeHeroInfoDialog.h"

namespace gatehold {

void RegisterCardsTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<UIHero3D>();
    ComponentRegistry::Register<HeroDialog>();
    ComponentRegistry::Register<UpgradeHeroInfoDialog>();
    ComponentRegistry::Register<UICardBox>();
}

}  // namespace gatehold
