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


}  // namespace gatehold::battlepass
