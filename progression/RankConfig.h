#pragma once
// One row of the rank table: where a rank begins in trophies and everything tuned by rank.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/util/SpriteRef.h"
#include "platform/JsonTypes.h"
#include "progression/ChestDetail.h"
#include "progression/ChestOverrideConfig.h"

namespace gatehold {

class RankConfig : public BaseData {
public:
    int32_t rank = 1;
    SpriteRef icon;
    int32_t trophy = 0;
    int32_t point = 20;
    int32_t pointStreak = 1;
    int32_t limitPower = 10;
    int32_t chestId = -1;
    int32_t cardRequire = 30;
    int32_t shopId = -1;
    int32_t iapPackageId = -1;
    float coinGiftFactor = 1;
    float coinWinFactor = 1;
    float botActionChance = 0.1f;
    int32_t minActionSave = 10;
    std::vector<ChestOverrideConfig> chestConfigs;

    // The first override row for that chest; none when the rank keeps the chest as defined.
    const ChestOverrideConfig* FindChestOverride(int32_t chest) const;

    // The chest as sold or granted at this rank: itself when no row overrides it, else a copy
    // that keeps the chest's id (so keys, tracking and inventory still name the same chest),
    // display name, icons and tracking id, and takes the row's currency and item lists. The
    // table and the chest are never changed.
    ChestDetail OverrideChestContent(const ChestDetail& chest) const;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("rank", rank);
        v("icon", icon.path);
        v("trophy", trophy);
        v("point", point);
        v("pointStreak", pointStreak);
        v("limitPower", limitPower);
        v("chestId", chestId);
        v("cardRequire", cardRequire);
        v("shopId", shopId);
        v("iapPackageId", iapPackageId);
        v("coinGiftFactor", coinGiftFactor);
        v("coinWinFactor", coinWinFactor);
        v("botActionChance", botActionChance);
        v("minActionSave", minActionSave);
        v("chestConfigs", chestConfigs);
    }
};

}  // namespace gatehold
