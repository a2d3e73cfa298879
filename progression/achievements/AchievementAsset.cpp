/*
 * Checks the achievement definitions and returns every problem it finds as a line of text instead
 * of stopping at the first. Validate starts with the base group checks, then passes each
 * achievement's requirements and bundles through an AssetCheck, and last has ValidateReward look
 * into the bundles themselves. Stat ids are looked up in GameDefinitionAsset, so that part of the
 * check depends on the other asset having loaded.
 */
#include "progression/achievements/AchievementAsset.h"

#include <set>

#include "framework/definitions/AssetCheck.h"
#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {

std::vector<std::string> AchievementAsset::Validate() const {
    std::vector<std::string> problems = BaseGroupAsset::Validate();
    const std::string file = ResourcePath() + ".json";
    AssetCheck check(file);
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    // Reported once here; the stat lookup below is then skipped, so one unloaded file does not
    // flag every requirement.
    if (!root && !datas.empty())
        check.Add("datas", "", "the requirements' stats are not checked: " + GameDefinitionAsset::ResourcePath() + ".json did not load");
    for (size_t i = 0; i < datas.size(); ++i) {
        const AchievementDetail& achievement = datas[i];
        const std::string record = AssetCheck::Record("datas", i, achievement);
        if (achievement.requirements.empty())
            check.Add(record, "requires", "empty: the achievement could never be claimed");
        // Starts empty for each achievement: two achievements may share a stat, but within one a
        // repeated stat is a problem, since GetRequire returns the first match and would never
        // reach the second.
        std::set<int32_t> stats;
        for (size_t r = 0; r < achievement.requirements.size(); ++r) {
            const StatRequireDetail& require = achievement.requirements[r];
            const std::string field = "requires[" + std::to_string(r) + "]";
            if (require.value < 0)
                check.Add(record, field + ".value", std::to_string(require.value) + ": a threshold is 0 or more");
            if (!stats.insert(require.statId).second)
                check.Add(record, field + ".statId", "already asked for by an earlier requirement of the achievement");
            if (root && !root->userData.FindStat(require.statId))
                check.Add(record, field + ".statId",
                          "no user stat of " + GameDefinitionAsset::ResourcePath() + ".json has the id " +
                              std::to_string(require.statId));
        }
        if (achievement.reward.rewards.empty()) check.Add(record, "reward", "empty: the claim grants nothing");
        if (achievement.vipReward.rewards.empty()) check.Add(record, "vipReward", "empty: the VIP claim grants nothing");
    }
    for (std::string& line : check.Take()) problems.push_back(std::move(line));
    // ValidateReward returns lines of its own that bypass check, so it is handed the full place,
    // file name included.
    for (size_t i = 0; i < datas.size(); ++i) {
        const std::string where = file + ": " + AssetCheck::Record("datas", i, datas[i]);
        for (std::string& line : ValidateReward(datas[i].reward, where + ".reward")) problems.push_back(std::move(line));
        for (std::string& line : ValidateReward(datas[i].vipReward, where + ".vipReward")) problems.push_back(std::move(line));
    }
    // Group bundles get the content check but, unlike an achievement's two bundles, no test for
    // being empty in this method.
    for (size_t g = 0; g < groups.size(); ++g)
        for (std::string& line : ValidateReward(groups[g].reward, file + ": " + AssetCheck::Record("groups", g, groups[g]) + ".reward"))
            problems.push_back(std::move(line));
    return problems;
}

}  // namespace gatehold
