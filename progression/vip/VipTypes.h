#pragma once
namespace gatehold {
// The VIP, value-pack, ad-removal and cash-pack widgets and dialogs a layout may name.
void RegisterVipTypes();
}  // namespace gatehold
