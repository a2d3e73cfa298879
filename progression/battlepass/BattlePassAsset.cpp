#include "progression/battlepass/BattlePassAsset.h"

#include <set>

#include "platform/Log.h"

namespace gatehold {

void BattlePassAsset::Init() const {
    for (const std::string& problem : Validate()) platform::Log::Warning(problem);
}

std::vector<std::string> BattlePassAsset::Validate() const {
    std::vector<std::string> problems;
    const std::string file = ResourcePath() + ".json";
    std::set<int32_t> ids;
    for (size_t i = 0; i < seasons.size(); ++i) {
        const BattlePassSeasonConfig& season = seasons[i];
        const std::string where = file + ": seasons[" + std::to_string(i) + "] (id " + std::to_string(season.id) + ")";
        if (!ids.insert(season.id).second) problems.push_back(where + ".id: repeats an earlier season's id");
        if (season.seasonDays < kMinSeasonDays || season.seasonDays > kMaxSeasonDays)
            problems.push_back(where + ".seasonDays: " + std::to_string(season.seasonDays) + " is not within " +
                               std::to_string(kMinSeasonDays) + " to " + std::to_string(kMaxSeasonDays));
    }
    return problems;
}

const BattlePassSeasonConfig* BattlePassAsset::Find(int32_t seasonId) {
    const BattlePassAsset* asset = Ins();
    if (!asset) return nullptr;
    for (const BattlePassSeasonConfig& season : asset->seasons)
        if (season.id == seasonId) return &season;
    return nullptr;
}

const BattlePassSeasonConfig* BattlePassAsset::RandomSeason(int32_t seasonId, platform::Random& rng) {
    const BattlePassAsset* asset = Ins();
    if (!asset || asset->seasons.empty()) return nullptr;
    if (asset->seasons.size() == 1) return &asset->seasons.front();
    const BattlePassSeasonConfig* current = Find(seasonId);
    std::vector<const BattlePassSeasonConfig*> candidates;
    for (const BattlePassSeasonConfig& season : asset->seasons)
        if (&season != current) candidates.push_back(&season);
    return candidates[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(candidates.size())))];
}

}  // namespace gatehold

namespace gatehold {

const BattlePassLevel* BattlePassSeasonConfig::Find(int32_t level) const {
    for (const BattlePassLevel& row : battlePassLevels)
        if (row.level == level) return &row;
    return nullptr;
}

}  // namespace gatehold
