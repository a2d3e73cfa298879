#pragma once
// What every battle-pass screen asks of the player's pass: the pass itself, its season and whether
// the paid track is owned.
#include <cstdint>

namespace gatehold {

class BattlePass;
struct BattlePassLevel;
struct BattlePassSeasonConfig;

namespace battlepass {

// The player's pass; none without a save store (after quit).
BattlePass* Current();
// The season the pass is in; none without a pass or when the asset lacks it.
const BattlePassSeasonConfig* CurrentSeason();
// The paid track is owned ("Paid Battle Pass" above 0).
bool PaidOwned();

}  // namespace battlepass
}  // namespace gatehold
