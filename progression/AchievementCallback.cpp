/*
 * Connects achievement claims to the cloud document. Creation installs a handler on the
 * achievement block, and each claim then sends both claimed flags as they stand, not the reward.
 */
#include "progression/AchievementCallback.h"

#include "matches/FireStore.h"
#include "progression/achievements/UserAchievement.h"

namespace gatehold {

void AchievementCallback::OnCreated() {
    UserAchievement* block = UserAchievement::Ins();
    // Without the block no handler is set, so nothing is mirrored.
    if (!block) return;
    platform::Ref<AchievementCallback> self(this);
    block->onClaimReward = [self](Achievement& achievement, const RewardDetail& reward) {
        if (self) self->OnClaimReward(achievement, reward);
    };
}

void AchievementCallback::OnClaimReward(Achievement& achievement, const RewardDetail&) {
    FireStore::UpdateAchievementClaimed(achievement.DetailId(), achievement.Claimed(), achievement.VipClaimed());
}

}  // namespace gatehold
