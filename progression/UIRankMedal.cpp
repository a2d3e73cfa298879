/*
 * Shows a rank's icon and switches on the one level mark that matches the level in the rank's
 * name.
 */
#include "progression/UIRankMedal.h"

#include <string>

#include "progression/RankConfig.h"

namespace gatehold {

UIRankMedal::Parsed UIRankMedal::Parse(const std::string& name) {
    // Only ASCII digits count: a byte of a multi-byte character is never one.
    auto digit = [&name](size_t i) { return i < name.size() && name[i] >= '0' && name[i] <= '9'; };
    // The first match wins: "Gold 2-3" gives 2 and 3. Adding to the index, not subtracting from
    // the unsigned size, keeps names under three characters from wrapping.
    for (size_t i = 0; i + 2 < name.size(); ++i) {
        if (digit(i) && name[i + 1] == '-' && digit(i + 2)) return {name[i] - '0', name[i + 2] - '0'};
    }
    return {};
}

void UIRankMedal::SetRank(const RankConfig* rank) {
    if (platform::Image* image = icon.Get()) {
        image->SetEnabled(rank != nullptr);
        if (rank) image->sprite = rank->icon.path;
    }
    // Marks count from 1, so level 0 switches all of them off.
    const int level = rank ? LevelOf(rank->name) : 0;
    for (size_t i = 0; i < levels.size(); ++i)
        if (platform::GameObject* mark = levels[i].Get()) mark->SetActive(static_cast<int>(i) + 1 == level);
}

void UIRankMedal::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "icon", icon);
    Need(missing, "levels", levels);
}

}  // namespace gatehold
