#pragma once
// What every battle-pass screen asks of the player's pass: the pass itself, its season, whether
// the paid track is owned and whether a row of the ladder is behind the player.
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
// The row lies behind the level the pass is at, so its rewards are unlocked.
bool Passed(const BattlePass& pass, int32_t rowLevel);

}  // namespace battlepass
}  // namespace gatehold
