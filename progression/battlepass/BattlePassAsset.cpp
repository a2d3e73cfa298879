/*
 * Checks the authored seasons and answers lookups into them. Init logs what ShapeProblems finds
 * from this asset alone; Validate starts from that same list and adds the checks that need
 * GameDefinitionAsset or look inside the reward bundles. The static lookups go through Ins() and
 * scan in order, so the first match wins, and the FindRequire functions turn a missing season into
 * a fallback value. Both checks only report and change no season.
 */
#include "progression/battlepass/BattlePassAsset.h"

#include <set>
#include <utility>

#include "framework/definitions/GameDefinitionAsset.h"
#include "platform/Log.h"

namespace gatehold {

void BattlePassAsset::Init() const {
    for (const std::string& problem : ShapeProblems()) platform::Log::Warning(problem);
}

namespace {

// Gives the index as well as the id, since ids may repeat: a first season of id 7 reads as
// "seasons[0] (id 7)" after the file name.
std::string Where(const std::string& file, size_t i, const BattlePassSeasonConfig& season) {
    return file + ": seasons[" + std::to_string(i) + "] (id " + std::to_string(season.id) + ")";
}

}  // namespace

std::vector<std::string> BattlePassAsset::ShapeProblems() const {
    std::vector<std::string> problems;
    const std::string file = ResourcePath() + ".json";
    std::set<int32_t> ids;
    for (size_t i = 0; i < seasons.size(); ++i) {
        const BattlePassSeasonConfig& season = seasons[i];
        const std::string where = Where(file, i, season);
        if (!ids.insert(season.id).second) problems.push_back(where + ".id: repeats an earlier season's id");
        if (season.seasonDays < kMinSeasonDays || season.seasonDays > kMaxSeasonDays)
            problems.push_back(where + ".seasonDays: " + std::to_string(season.seasonDays) + " is not within " +
                               std::to_string(kMinSeasonDays) + " to " + std::to_string(kMaxSeasonDays));
        if (season.battlePassLevels.empty())
            problems.push_back(where + ".battlePassLevels: empty: the season has no level to pass");
        // Row k (from 0) must be level k + 1: a gap leaves a level no experience can pass, a
        // repeat a row that never unlocks.
        for (size_t r = 0; r < season.battlePassLevels.size(); ++r) {
            const BattlePassLevel& row = season.battlePassLevels[r];
            const std::string field = where + ".battlePassLevels[" + std::to_string(r) + "]";
            // With rows of levels 1, 2 and 4, r = 2 expects 3 and finds 4, so that row is
            // reported; the "1 to 3" in its text comes from the count of rows.
            if (row.level != static_cast<int32_t>(r) + 1)
                problems.push_back(field + ".level: " + std::to_string(row.level) + " where level " + std::to_string(r + 1) +
                                   " belongs: levels run 1 to " + std::to_string(season.MaxLevel()) +
                                   " in order, without gaps or repeats");
            if (row.requireValue < 1)
                problems.push_back(field + ".requireValue: " + std::to_string(row.requireValue) +
                                   ": a level costs 1 or more");
        }
    }
    return problems;
}

std::vector<std::string> BattlePassAsset::Validate() const {
    std::vector<std::string> problems = ShapeProblems();
    const std::string file = ResourcePath() + ".json";
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    // Without the definitions no stat can be looked up: one line says so for the whole file, and
    // the check per season below is skipped instead of failing for each of them.
    if (!root && !seasons.empty())
        problems.push_back(file + ": seasons: the seasons' stats are not checked: " + GameDefinitionAsset::ResourcePath() +
                           ".json did not load");
    // The claim lists hold bundle ids alone: two bundles of one id would be taken together.
    std::set<int32_t> bundleIds;
    for (size_t i = 0; i < seasons.size(); ++i) {
        const BattlePassSeasonConfig& season = seasons[i];
        const std::string where = Where(file, i, season);
        if (root && !root->userData.FindStat(season.requireStatId))
            problems.push_back(where + ".requireStatId: no user stat of " + GameDefinitionAsset::ResourcePath() +
                               ".json has the id " + std::to_string(season.requireStatId));
        for (size_t r = 0; r < season.battlePassLevels.size(); ++r) {
            const BattlePassLevel& row = season.battlePassLevels[r];
            const std::string field = where + ".battlePassLevels[" + std::to_string(r) + "]";
            // Both tracks share bundleIds, which also spans the seasons: an id used for a free
            // reward in one season and a paid one in a later season is reported at the later
            // place.
            for (const auto& [bundle, name] : {std::pair{&row.reward, "reward"}, std::pair{&row.paidReward, "paidReward"}}) {
                const std::string at = field + "." + name;
                if (!bundleIds.insert(bundle->id).second)
                    problems.push_back(at + ".id: " + std::to_string(bundle->id) + " is an earlier bundle's id");
                if (bundle->rewards.empty()) problems.push_back(at + ": empty: passing the level grants nothing");
                for (std::string& line : ValidateReward(*bundle, at)) problems.push_back(std::move(line));
            }
        }
    }
    return problems;
}

size_t BattlePassAsset::LevelCount() const {
    size_t n = 0;
    for (const BattlePassSeasonConfig& season : seasons) n += season.battlePassLevels.size();
    return n;
}

// A level past the last row finds no match: on a ladder of 30 rows, level 31 gives 0.
int32_t BattlePassAsset::FindRequireValue(int32_t seasonId, int32_t level) {
    const BattlePassSeasonConfig* season = Find(seasonId);
    const BattlePassLevel* row = season ? season->Find(level) : nullptr;
    return row ? row->requireValue : 0;
}

int32_t BattlePassAsset::FindRequireId(int32_t seasonId) {
    const BattlePassSeasonConfig* season = Find(seasonId);
    return season ? season->requireStatId : -1;
}

std::string BattlePassAsset::FindRequireDescription(int32_t seasonId) {
    const BattlePassSeasonConfig* season = Find(seasonId);
    return season ? season->requireDescription : std::string();
}

// The pointer leads into the asset's own vector, so it holds only while `seasons` is not changed.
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
    // Returned even when it is the current season; leaving it out would empty the candidate list.
    if (asset->seasons.size() == 1) return &asset->seasons.front();
    const BattlePassSeasonConfig* current = Find(seasonId);
    std::vector<const BattlePassSeasonConfig*> candidates;
    // At most one season is left out, so with two or more a candidate always remains to index.
    // When `current` is null, none is left out.
    for (const BattlePassSeasonConfig& season : asset->seasons)
        if (&season != current) candidates.push_back(&season);
    return candidates[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(candidates.size())))];
}

}  // namespace gatehold

namespace gatehold {

// Matches the row's own number, not its position: with rows 1, 2 and 4, Find(4) gives the third
// row and Find(3) none.
const BattlePassLevel* BattlePassSeasonConfig::Find(int32_t level) const {
    for (const BattlePassLevel& row : battlePassLevels)
        if (row.level == level) return &row;
    return nullptr;
}

}  // namespace gatehold
