/*
 * Fits the rows under a group's object to the achievements the user block lists for that group. It
 * runs once, at creation: existing rows are bound in order, missing ones are cloned from the
 * first, and surplus ones are destroyed. Later changes to the list do not alter the rows.
 */
#include "progression/achievements/UIAchievementGroup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "progression/achievements/UserAchievement.h"

namespace gatehold {

void UIAchievementGroup::OnCreated() {
    rows_.clear();
    for (UIAchievement* row : gameObject().GetComponentsInChildren<UIAchievement>(false))
        if (&row->gameObject() != &gameObject()) rows_.emplace_back(row);
    UserAchievement* block = UserAchievement::Ins();
    const std::vector<Achievement*> achievements = block ? block->AchievementsOf(groupId) : std::vector<Achievement*>{};
    for (size_t i = 0; i < achievements.size(); ++i) {
        // With 2 rows and 5 achievements, indexes 2 to 4 each append one copy, so rows_[i] exists
        // below. Without a first row to copy, the remaining achievements get none.
        if (i >= rows_.size()) {
            if (rows_.empty() || !rows_.front()) break;
            platform::GameObject* copy = platform::Resources::Instantiate(&rows_.front()->gameObject(), &gameObject(), false);
            UIAchievement* row = copy ? copy->GetComponent<UIAchievement>() : nullptr;
            if (!row) break;
            rows_.emplace_back(row);
        }
        if (UIAchievement* row = rows_[i].Get()) row->SetData(achievements[i]);
    }
    for (size_t i = achievements.size(); i < rows_.size(); ++i)
        if (UIAchievement* row = rows_[i].Get()) platform::Engine::Destroy(&row->gameObject());
    // Only ever shrinks: after an early break there are fewer rows than achievements, and a plain
    // resize would add empty references.
    if (rows_.size() > achievements.size()) rows_.resize(achievements.size());
}

}  // namespace gatehold
