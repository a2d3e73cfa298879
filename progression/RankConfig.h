#pragma once
// One row of the rank table: where a rank begins in trophies and everything tuned by rank.
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/BaseData.h"
#include "framework/SpriteRef.h"
#include "platform/JsonVisit.h"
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
    // that keeps the chest's id (so keys, tracking and inventory still name the same chest) and
    // takes the row's reward lists. The table is never changed. Throws JsonReadError naming the
    // row when an override's reward row does not fit the chest's row type.
    template <class Chest>
        requires std::derived_from<Chest, BaseData> && requires(Chest c) {
            c.currencies;
            c.items;
        }
    Chest OverrideChestContent(const Chest& chest) const {
        const ChestOverrideConfig* row = FindChestOverride(chest.id);
        if (!row) return chest;
        Chest copy = gatehold::Clone(chest);
        copy.id = chest.id;
        const std::string where = "rank " + std::to_string(rank) + " (\"" + name + "\") chestConfigs (chest " +
                                  std::to_string(chest.id) + ")";
        platform::ReadJson(nlohmann::json(row->currencies), copy.currencies, where + ".currencies");
        platform::ReadJson(nlohmann::json(row->items), copy.items, where + ".items");
        return copy;
    }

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
