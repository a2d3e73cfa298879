#pragma once
// The quests the game offers, in groups: daily quests, the daily-login gifts and whatever else
// the content defines. A group says how often it draws a new selection and how many quests it
// shows; a key group pays its quests in keys and its key rewards at key thresholds.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/definitions/BaseGroupAsset.h"
#include "framework/rewards/RewardDetail.h"
#include "framework/util/SpriteRef.h"
#include "progression/quests/ActionRequireDetail.h"

namespace gatehold {

class QuestRefreshConfig {
public:
    bool enabled = false;
    // The quests a selection shows; 0 or less: all of the group's.
    int32_t maxQuest = 6;
    int32_t periodDay = 1;

    template <class V>
    void Visit(V& v) {
        v("enabled", enabled);
        v("maxQuest", maxQuest);
        v("periodDay", periodDay);
    }
};

// A key reward: its bundle unlocks once the group's keys of the period reach `keyRequired`.
class QuestReward {
public:
    int32_t keyRequired = 10;
    RewardDetail reward;

    // The bundle gets a new id, as every cloned bundle does.
    QuestReward Clone() const {
        QuestReward copy = *this;
        copy.reward.id = BaseData::NewId();
        return copy;
    }

    template <class V>
    void Visit(V& v) {
        v("keyRequired", keyRequired);
        v("reward", reward);
    }
};

class QuestGroupDetail : public BaseData {
public:
    QuestRefreshConfig refreshConfig;
    bool useKeyReward = false;
    SpriteRef keyIcon;
    std::vector<QuestReward> rewards;

    // The key reward of that threshold; none when the group has none.
    const QuestReward* FindReward(int32_t keyRequired) const {
        for (const QuestReward& reward : rewards)
            if (reward.keyRequired == keyRequired) return &reward;
        return nullptr;
    }

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("refreshConfig", refreshConfig);
        v("useKeyReward", useKeyReward);
        v("keyIcon", keyIcon.path);
        v("rewards", rewards);
    }
};

// One quest; its name is also its title's text key.
class QuestDetail : public BaseData {
public:
    int32_t groupId = 0;
    std::string description;
    SpriteRef icon;
    bool removeOnClaimed = false;
    // Always part of its group's selection.
    bool showAlways = false;
    // "requires" in the asset (a keyword here).
    std::vector<ActionRequireDetail> requirements;
    // Paid on claim in a group without keys.
    RewardDetail reward;
    // The keys a claim adds in a key group.
    int32_t keyEarn = 0;
    // Screens show `keyEarn` on the quest.
    bool useKeyReward = false;
    // Not stored with the asset.
    bool showRequire = false;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("groupId", groupId);
        v("description", description);
        v("icon", icon.path);
        v("removeOnClaimed", removeOnClaimed);
        v("showAlways", showAlways);
        v("requires", requirements);
        v("reward", reward);
        v("keyEarn", keyEarn);
        v("useKeyReward", useKeyReward);
    }
};

class QuestAsset : public BaseGroupAsset<QuestAsset, QuestDetail, QuestGroupDetail> {
    GATEHOLD_ASSET(QuestAsset)
public:
    // The longest period a refresh date can be built from.
    static constexpr int32_t kMaxPeriodDays = 3650;

    // Every quest, in asset order.
    const std::vector<QuestDetail>& Quests() const { return datas; }
    int32_t GetGroupId(const QuestDetail& detail) const override { return detail.groupId; }

    // Besides the generic checks: every requirement (its action, the action's name, the
    // argument constraints and the count), every refresh setting, every key threshold and every
    // reward bundle.
    std::vector<std::string> Validate() const override;
};

}  // namespace gatehold
