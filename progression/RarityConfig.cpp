/*
 * Looks up a rarity's upgrade steps, taking the last row as the highest class, so the rows must be
 * in ascending order.
 */
#include "progression/RarityConfig.h"

namespace gatehold {

const UpClassConfig* RarityConfig::FindHeroClass(int32_t clazz) const {
    if (upClassConfig.empty()) return nullptr;
    for (const auto& row : upClassConfig)
        if (row.clazz == clazz) return &row;
    // With steps for 2, 3 and 4, asking for 7 gives the step for 4.
    return &upClassConfig.back();
}

std::optional<int32_t> RarityConfig::MaxCLass() const {
    if (upClassConfig.empty()) return std::nullopt;
    return upClassConfig.back().clazz;
}

}  // namespace gatehold
