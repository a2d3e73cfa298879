#pragma once
// The achievements the game offers, in groups. Each one asks for user stats to reach thresholds
// and pays a normal bundle and a VIP bundle; the trophy road is one group whose thresholds are
// trophy counts, rising along the group.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/definitions/BaseGroupAsset.h"
#include "framework/rewards/RewardDetail.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/StatRequireDetail.h"

namespace gatehold {

class AchievementDetail : public BaseData {
public:
    int32_t groupId = 0;
    int32_t priority = 0;
    std::string description;
    SpriteRef icon;
    // Once both bundles are taken the achievement leaves its group's list (it stays saved, so it
    // is never paid again).
    bool removeOnClaimed = true;
    // Default-made bundles draw no id: loading the asset leaves the game's random stream alone.
    RewardDetail reward;
    RewardDetail vipReward;
    // "requires" in the asset (a keyword here).
    std::vector<StatRequireDetail> requirements;

    AchievementDetail() = default;
    // Authoring: a new id, and bundles named as the editor names them.
    AchievementDetail(std::string detailName, int32_t group)
        : BaseData(std::move(detailName)), groupId(group), reward("Reward"), vipReward("Vip Reward") {}

    // The first requirement on that stat; none when there is none.
    const StatRequireDetail* GetRequire(int32_t statId) const {
        for (const StatRequireDetail& require : requirements)
            if (require.statId == statId) return &require;
        return nullptr;
    }

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("groupId", groupId);
        v("priority", priority);
        v("description", description);
        v("icon", icon.path);
        v("removeOnClaimed", removeOnClaimed);
        v("reward", reward);
        v("vipReward", vipReward);
        v("requires", requirements);
    }
};

class AchievementGroupDetail : public BaseData {
public:
    int32_t priority = 0;
    std::string description;
    SpriteRef icon;
    bool removeOnClaimed = true;
    // Stored with the definition; claims are made per achievement.
    RewardDetail reward;

    AchievementGroupDetail() = default;
    explicit AchievementGroupDetail(std::string groupName) : BaseData(std::move(groupName)) {}

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("priority", priority);
        v("description", description);
        v("icon", icon.path);
        v("removeOnClaimed", removeOnClaimed);
        v("reward", reward);
    }
};

class AchievementAsset : public BaseGroupAsset<AchievementAsset, AchievementDetail, AchievementGroupDetail> {
    GATEHOLD_ASSET(AchievementAsset)
public:
    // Every achievement, in asset order.
    const std::vector<AchievementDetail>& Achievements() const { return datas; }
    int32_t GetGroupId(const AchievementDetail& detail) const override { return detail.groupId; }

    // Besides the generic checks (unique ids, every achievement in a listed group): every
    // achievement asks for something, each requirement names a stat of the user-data schema,
    // and both bundles grant something the assets hold.
    std::vector<std::string> Validate() const override;
};

}  // namespace gatehold
