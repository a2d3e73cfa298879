#pragma once
// The debug cheats exist only in a debug build. A release build registers none of their types
// and resolves the cheat layouts (kCheatLayouts) to an empty, hidden object, so neither content
// nor a layout reaches a cheat there, whatever the settings say.
#include <array>
#include <string>
#include <vector>

namespace gatehold {

#ifdef GATEHOLD_DEBUG_BUILD
inline constexpr bool kCheatsBuilt = true;
#else
inline constexpr bool kCheatsBuilt = false;
#endif

// The cheat layouts a screen names as a prefab ("Cheats/MainCheats" in the main view). They lie
// outside the UI layouts, which every build loads.
inline constexpr std::array<const char*, 1> kCheatLayouts = {"Cheats/MainCheats"};
// The dialog "FindOpponentId", kept with the cheat layouts and found by the dialog manager under
// its usual resource path in a debug build only.
inline constexpr const char* kFindOpponentIdLayout = "Cheats/FindOpponentIdDialog";

// The type names of the cheat components.
const std::vector<std::string>& CheatTypeNames();

// With `built`, registers the cheat components, their operations and the "FindOpponentId"
// dialog's layout; without, only the empty stand-ins of the cheat layouts. The program and the
// tests pass kCheatsBuilt.
void RegisterCheatTypes(bool built = kCheatsBuilt);

}  // namespace gatehold
