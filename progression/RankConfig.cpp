#include "progression/RankConfig.h"

namespace gatehold {

const ChestOverrideConfig* RankConfig::FindChestOverride(int32_t chest) const {
    for (const auto& row : chestConfigs)
        if (row.chestId == chest) return &row;
    return nullptr;
}

ChestDetail RankConfig::OverrideChestContent(const ChestDetail& chest) const {
    const ChestOverrideConfig* row = FindChestOverride(chest.id);
    if (!row) return chest;
    // A plain copy: it keeps the chest's id without drawing a new one that would be thrown away.
    ChestDetail copy = chest;
    copy.currencies = row->currencies;
    copy.items = row->items;
    return copy;
}

}  // namespace gatehold
