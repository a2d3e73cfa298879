/*
 * Adds the deck components, from the cards and slots to the dialog that swaps a hero, to the
 * component registry in one call.
 */
#include "progression/decks/DeckTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "progression/decks/ChangeHeroDeckDialog.h"
#include "progression/decks/UICard.h"
#include "progression/decks/UICardInventory.h"
#include "progression/decks/UIDeck.h"
#include "progression/decks/UIDeck3D.h"
#include "progression/decks/UIDeckSlot.h"
#include "progression/decks/UIDecks.h"
#include "progression/decks/UIDraggableCard.h"
#include "progression/decks/UIHeroTabLabel.h"
#include "progression/decks/UILockedCard.h"

namespace gatehold {

// Register takes the type as its template argument, so each type named here has its defining
// header included above. A new deck component needs both its include and its own line.
void RegisterDeckTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<UICard>();
    ComponentRegistry::Register<UILockedCard>();
    ComponentRegistry::Register<UICardInventory>();
    ComponentRegistry::Register<UIHeroTabLabel>();
    ComponentRegistry::Register<UIDeckSlot>();
    ComponentRegistry::Register<UIDeck>();
    ComponentRegistry::Register<UIDecks>();
    ComponentRegistry::Register<UIDeck3D>();
    ComponentRegistry::Register<UIDraggableCard>();
    ComponentRegistry::Register<ChangeHeroDeckDialog>();
}

}  // namespace gatehold
