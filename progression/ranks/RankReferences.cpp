/*
 * Walks the rank table and collects a message for each row whose id the caller's lookup rejects;
 * the field is picked by member pointer, so one loop serves different kinds of id.
 */
#include "progression/ranks/RankReferences.h"

#include "battle/GameConfig.h"
#include "framework/definitions/AssetCheck.h"

namespace gatehold {

std::vector<std::string> CheckRankReferences(int32_t RankConfig::*field, const std::string& member,
                                             const std::function<bool(int32_t)>& exists, const std::string& what) {
    const GameConfig* config = GameConfig::Ins();
    if (!config) return {};
    AssetCheck ranks(GameConfig::kFile);
    for (size_t i = 0; i < config->rankConfigs.size(); ++i) {
        const RankConfig& row = config->rankConfigs[i];
        const int32_t id = row.*field;
        // The order of the tests keeps -1 from reaching `exists`.
        if (id == -1 || exists(id)) continue;
        ranks.Add(AssetCheck::Record("rankConfigs", i, row), member, "no " + what + " has the id " + std::to_string(id));
    }
    return ranks.Take();
}

}  // namespace gatehold
