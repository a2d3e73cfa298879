#pragma once
// The battle-pass state of the current season, saved inside UserSaveData. A new season is
// started by UserSaveData::UpdateNextSeason, which writes these fields directly.
#include <cstdint>
#include <vector>

#include "framework/values/SafeInt.h"
#include "platform/DateTime.h"

namespace gatehold {

struct BattlePassSeason;

class BattlePass {
public:
    int32_t level = 1;
    // How many seasons the player has entered.
    int32_t season = 0;
    // -1: no season yet.
    int32_t seasonId = -1;
    int32_t lastValue = 0;
    SafeInt exp;
    // Local midnight at which the season ends.
    platform::DateTime nextSeasonRefresh;
    std::vector<int32_t> claimedRewards;
    std::vector<int32_t> canClaimRewards;

    // The definition of `seasonId`; none when the asset has no such season.
    const BattlePassSeason* Season() const;

    // Where the season's experience will be listened for. Experience and levels are not
    // counted yet, so there is nothing to subscribe; the load already calls it at the place
    // it belongs.
    void SubcribeUserStat() {}

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("season", season);
        v("seasonId", seasonId);
        v("lastValue", lastValue);
        v("exp", exp);
        v("nextSeasonRefresh", nextSeasonRefresh);
        v("claimedRewards", claimedRewards);
        v("canClaimRewards", canClaimRewards);
    }
};

}  // namespace gatehold
