#include "progression/cards/CardsTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "progression/cards/UIHero3D.h"

namespace gatehold {

void RegisterCardsTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<UIHero3D>();
}

}  // namespace gatehold
