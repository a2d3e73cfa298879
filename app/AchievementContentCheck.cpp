/*
 * Checks that the achievement groups used as trophy roads really work as roads. CheckTrophyRoads
 * collects the group ids from the Boot scene's SocialConnect steps and from the road components in
 * the layouts, then CheckRoad tests each group's rows against the achievement asset. Problems
 * become lines in the report's error list, each led by the place or the row it concerns.
 * AchievementCounts separately builds the one-line summary of the asset.
 */
#include "app/AchievementContentCheck.h"

#include <map>
#include <utility>
#include <vector>

#include "app/SceneContentCheck.h"
#include "framework/data/UserProperty.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "matches/SocialConnect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "progression/achievements/AchievementProcessScv.h"

namespace gatehold {
namespace {

// The layouts that hold a trophy road.
constexpr const char* kRoadLayouts[] = {"UI/Views/MainView", "UI/Views/EndgameView"};

// The problems of the group as a road; `who` names what asks for it.
void CheckRoad(const AchievementAsset& asset, int32_t groupId, const std::string& who, std::vector<std::string>& errors) {
    const std::string file = AchievementAsset::ResourcePath() + ".json";
    if (!asset.FindGroup(groupId)) {
        errors.push_back(who + ": " + std::to_string(groupId) + " is no achievement group of " + file);
        return;
    }
    // Without the root asset or its trophy stat `trophy` is null: the stat comparison below is
    // skipped, while the requirement count and the thresholds are still checked.
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    const StatDefinition* trophy = root ? root->userData.FindStat(UserProperty::kTrophy) : nullptr;
    const auto achievements = asset.FindByGroup(groupId);
    if (achievements.empty()) errors.push_back(who + ": the group " + std::to_string(groupId) + " has no achievements: the road is empty");
    // Starts at -1 so that a first row at 0 passes. Thresholds 0, 60, 60 give one error, for the
    // third row, since 60 <= 60.
    int32_t before = -1;
    for (const AchievementDetail* detail : achievements) {
        const std::string where = file + ": achievement " + std::to_string(detail->id) + " \"" + detail->name + "\" on the road " +
                                  std::to_string(groupId);
        if (detail->requirements.size() != 1) {
            errors.push_back(where + ": asks for " + std::to_string(detail->requirements.size()) +
                             " requirements; a road row asks for one, its trophies");
            // Leaves `before` alone, so the next row is compared with the last one that had a
            // single requirement.
            continue;
        }
        const StatRequireDetail& require = detail->requirements.front();
        if (trophy && require.statId != trophy->id)
            errors.push_back(where + ": its requirement is on the stat " + std::to_string(require.statId) +
                             ", not on \"Trophy\" (" + std::to_string(trophy->id) + ")");
        if (require.value <= before)
            errors.push_back(where + ": its threshold " + std::to_string(require.value) + " does not rise above the row before (" +
                             std::to_string(before) + ")");
        // Taken over even from a row that did not rise: with 10, 50, 30, 40 the 30 is reported and
        // the 40 passes against it, so one wrong row does not condemn those after it.
        before = require.value;
    }
}

}  // namespace

std::string AchievementCounts(const AchievementAsset& asset) {
    std::string line = std::to_string(asset.datas.size()) + " achievements in " + std::to_string(asset.groups.size()) + " group" +
                       (asset.groups.size() == 1 ? "" : "s");
    // The first group follows a colon and later ones a comma; with no groups the line ends at "0
    // groups".
    const char* separator = ": ";
    for (const AchievementGroupDetail& group : asset.groups) {
        line += separator + group.name + " " + std::to_string(asset.FindByGroup(group.id).size());
        separator = ", ";
    }
    return line;
}

AssetReport CheckTrophyRoads(AssetReport report) {
    const AchievementAsset* asset = AchievementAsset::Ins();
    if (!asset || !report.notChecked.empty()) return report;
    // Each group once, with the first place that asks for it.
    std::map<int32_t, std::string> roads;
    {
        // Lives in its own block with the scene copy, so both are gone before CheckRoad appends to
        // the same error list.
        LoggedErrors logged(report.errors);
        const SceneCopy boot("Boot");
        for (platform::GameObject* root : boot.Roots())
            for (const SocialConnect* step : root->GetComponentsInChildren<SocialConnect>(true))
                roads.emplace(step->achievementTrophy, "Scenes/Boot.json: SocialConnect.achievementTrophy");
        for (const char* layout : kRoadLayouts) {
            // A layout without a prefab is passed over without an error.
            if (!platform::Resources::HasPrefab(layout)) continue;
            platform::GameObject* root = platform::Resources::LoadPrefab(layout);
            if (!root) continue;
            for (const AchievementProcessScv* road : root->GetComponentsInChildren<AchievementProcessScv>(true))
                roads.emplace(road->groupId, "Prefabs/" + std::string(layout) + ".json: " + road->gameObject().Name() +
                                                 ": AchievementProcessScv.groupId");
            // The texts in `roads` are built as own strings, so nothing there refers to the prefab
            // once it is destroyed.
            platform::Engine::DestroyImmediate(root);
        }
    }
    // The map hands the groups over by ascending id, which keeps the order of the errors the same
    // from run to run.
    for (const auto& [groupId, who] : roads) CheckRoad(*asset, groupId, who, report.errors);
    report.counts += "; " + std::to_string(roads.size()) + (roads.size() == 1 ? " trophy road" : " trophy roads");
    return report;
}

}  // namespace gatehold
