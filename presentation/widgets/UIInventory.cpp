/*
 * Names the player's inventory as the block to follow; its notifications change nothing here.
 */
#include "presentation/widgets/UIInventory.h"

#include "framework/items/UserInventory.h"

namespace gatehold {

BaseUserData* UIInventory::ObservedBlock() const { return UserInventory::Ins(); }

void UIInventory::OnNotify(IObservable*, const Scopes&) {}

}  // namespace gatehold
