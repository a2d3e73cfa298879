#pragma once
namespace gatehold {
// The hero-card dialogs and widgets a layout may name.
void RegisterCardsTypes();
}  // namespace gatehold
