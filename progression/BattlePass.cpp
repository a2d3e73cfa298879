/*
 * Looks the saved season id up in the battle-pass asset anew on each call.
 */
#include "progression/BattlePass.h"

#include "progression/BattlePassAsset.h"

namespace gatehold {

const BattlePassSeason* BattlePass::Season() const { return BattlePassAsset::Find(seasonId); }

}  // namespace gatehold
