#include "progression/UIRankMedal.h"

#include <cctype>
#include <string>

#include "progression/RankConfig.h"

namespace gatehold {

int UIRankMedal::LevelOf(const std::string& name) {
    auto digit = [&name](size_t i) { return i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); };
    for (size_t i = 0; i + 2 < name.size(); ++i) {
        // The match is one digit, a dash and one digit: the second digit is the mark.
        if (digit(i) && name[i + 1] == '-' && digit(i + 2)) return name[i + 2] - '0';
    }
    return 0;
}

void UIRankMedal::SetRank(const RankConfig* rank) {
    if (!rank) return;
    if (platform::Image* image = icon.Get()) image->sprite = rank->icon.path;
    const int level = LevelOf(rank->name);
    for (size_t i = 0; i < levels.size(); ++i)
        if (platform::GameObject* mark = levels[i].Get()) mark->SetActive(static_cast<int>(i) + 1 == level);
}

}  // namespace gatehold
