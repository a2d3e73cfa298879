#pragma once
// The key bar of a key group: the period's keys against the largest threshold, and a cell per
// key reward placed along the bar at its threshold's share of the largest. A reward is taken
// through UserQuest, which refuses a reward already taken or not yet reached.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/RectTransform.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/widgets/UIProgress.h"
#include "progression/quests/UserQuest.h"
#include "progression/quests/ui/UIQuestKeyReward.h"

namespace gatehold {

class UIQuestKeyProgress : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIQuestKeyProgress)
public:
    platform::ObjectRef<UIProgress> keyProgress;
    // The bar's area; the reward cells are bound below it, the first one the template.
    platform::ObjectRef<platform::RectTransform> rewardContainer;
    UIListContainer<QuestReward, UIQuestKeyReward> listContainer;

    template <class V>
    void Visit(V& v) {
        v("keyProgress", keyProgress);
        v("rewardContainer", rewardContainer);
    }

    // The group shown; none before SetQuestGroup or for a group without key rewards.
    gatehold::QuestGroup* QuestGroup() const;
    int32_t MaxKeyRequired() const { return maxKeyRequired_; }

    // Binds the group's key rewards; a group without any leaves the bar with no group.
    void SetQuestGroup(gatehold::QuestGroup* group);
    // The bar tweens to `key` over `duration` seconds; each reward cell learns whether it is
    // reached and still to take.
    void SetKey(int32_t key, float duration);
    // Takes the cell's reward times `multiply`; false when UserQuest refused it.
    bool DoClaimReward(UIQuestKeyReward& cell, int32_t multiply);
    virtual void OnRewardClicked(UIQuestKeyReward& cell);

    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    int32_t groupId_ = -1;
    int32_t maxKeyRequired_ = 0;
};

// The daily quests' key bar: with ads on a reward opens the preview, which pays it once or,
// after a video, twice.
class UIDailyQuestKeyProgress : public UIQuestKeyProgress {
    GATEHOLD_TYPE(UIDailyQuestKeyProgress)
public:
    template <class V>
    void Visit(V& v) {
        UIQuestKeyProgress::Visit(v);
    }

    void OnRewardClicked(UIQuestKeyReward& cell) override;
};

}  // namespace gatehold
