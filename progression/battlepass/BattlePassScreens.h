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

// What a level label and its bar show.
struct ShownProgress {
    int32_t level = 1;
    int32_t exp = 0;
    int32_t require = 0;
};
// The pass's level and experience of the level's need; a complete ladder reads as its last level
// with a full bar, since the level past the last has no need to show.
ShownProgress Shown(const BattlePass& pass);

}  // namespace battlepass
}  // namespace gatehold
