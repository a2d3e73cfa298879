/*
 * Reads the player's pass out of UserSaveData for the screens, with null passed on from step to
 * step, and works out the level and bar values to display.
 */
#include "progression/battlepass/BattlePassScreens.h"

#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/battlepass/BattlePassSeasonConfig.h"

namespace gatehold::battlepass {

BattlePass* Current() {
    UserSaveData* save = UserSaveData::Ins();
    return save ? &save->battlePass : nullptr;
}

const BattlePassSeasonConfig* CurrentSeason() {
    const BattlePass* pass = Current();
    return pass ? pass->SeasonConfig() : nullptr;
}

bool PaidOwned() { return UserProperty::PaidBattlePass().AsInt() > 0; }

ShownProgress Shown(const BattlePass& pass) {
    const BattlePassSeasonConfig* season = pass.SeasonConfig();
    // A missing season or empty ladder also takes this path, so back() below has a row. Passing a
    // last row of level 30 costing 500 shows 30 and 500 of 500.
    if (!pass.Complete() || !season || season->battlePassLevels.empty())
        return {pass.level, pass.EXP(), pass.Require()};
    const BattlePassLevel& last = season->battlePassLevels.back();
    return {last.level, last.requireValue, last.requireValue};
}

}  // namespace gatehold::battlepass
