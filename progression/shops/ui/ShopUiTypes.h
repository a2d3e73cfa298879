#pragma once
namespace gatehold {
// The shop screens' components and the daily offer's reroll a layout may name.
void RegisterShopUiTypes();
}  // namespace gatehold
