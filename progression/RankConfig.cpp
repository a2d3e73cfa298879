#include "progression/RankConfig.h"

namespace gatehold {

const ChestOverrideConfig* RankConfig::FindChestOverride(int32_t chest) const {
    for (const auto& row : chestConfigs)
        if (row.chestId == chest) return &row;
    return nullptr;
}

}  // namespace gatehold
