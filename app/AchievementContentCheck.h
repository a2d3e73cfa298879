#pragma once
// The trophy roads of the content: the group the sign-in step restores and the group each road
// layout shows exist in the achievement asset, and each is a road: every achievement of it asks
// for one requirement, on "Trophy", at thresholds strictly rising along the group.
#include <string>

#include "app/ContentCheck.h"
#include "progression/achievements/AchievementAsset.h"

namespace gatehold {

// "12 achievements in 1 group: Trophy Road 12".
std::string AchievementCounts(const AchievementAsset& asset);
// Adds the roads' problems to the asset's report and names the roads in its counts; nothing
// when the asset itself was not checked.
AssetReport CheckTrophyRoads(AssetReport report);

}  // namespace gatehold
