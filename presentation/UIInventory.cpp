#include "presentation/UIInventory.h"

#include "framework/UserInventory.h"

namespace gatehold {

// No scope: every change of the inventory reaches it.
void UIInventory::OnEnable() { subscription_.Subscribe(UserInventory::Ins(), this, false, {}); }

void UIInventory::OnDisable() { subscription_.Unsubscribe(this); }

void UIInventory::OnDestroy() { subscription_.Unsubscribe(this); }

void UIInventory::OnNotify(IObservable*, const Scopes&) {}

}  // namespace gatehold
