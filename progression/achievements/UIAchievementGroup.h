#pragma once
// The plain list of one achievement group: a UIAchievement row per listed achievement of the
// group, in the group's order. The rows below it at creation are used first; more are copies of
// the first, and rows beyond the group's length go.
#include <vector>

#include "platform/engine/Component.h"
#include "progression/achievements/AchievementGroupId.h"
#include "progression/achievements/UIAchievement.h"

namespace gatehold {

class UIAchievementGroup : public platform::Component {
    GATEHOLD_TYPE(UIAchievementGroup)
public:
    AchievementGroupId groupId;

    template <class V>
    void Visit(V& v) {
        v("groupId", groupId);
    }

    const std::vector<platform::Ref<UIAchievement>>& UIAchievements() const { return rows_; }

protected:
    void OnCreated() override;

private:
    std::vector<platform::Ref<UIAchievement>> rows_;
};

}  // namespace gatehold
