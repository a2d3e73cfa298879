#pragma once

namespace gatehold {

// The hero page's collection, the deck widgets, the dragged card and "ChangeHeroDeck".
void RegisterDeckTypes();

}  // namespace gatehold
