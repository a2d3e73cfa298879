#pragma once
// One reward cell of a trophy-road row: the normal bundle, or the VIP bundle with `isVip`. Its
// masks tell the player where the bundle stands: out of reach (not met, or a VIP bundle for a
// player without VIP), taken, or ready; the claim button takes a ready bundle, and on a bundle
// holding a chest that cannot be taken it shows what the chest holds.
#include <string>
#include <vector>

#include "framework/rewards/RewardDetail.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UIRewardDetail.h"

namespace gatehold {

class Achievement;

class AchievementGiftInfo : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(AchievementGiftInfo)
public:
    platform::ObjectRef<UIRewardDetail> uiRewardDetail;
    platform::ObjectRef<platform::GameObject> disableMask;
    platform::ObjectRef<platform::GameObject> claimedMask;
    platform::ObjectRef<platform::GameObject> getReadyMask;
    platform::ObjectRef<platform::Button> claimButton;
    bool isVip = false;

    template <class V>
    void Visit(V& v) {
        v("uiRewardDetail", uiRewardDetail);
        v("disableMask", disableMask);
        v("claimedMask", claimedMask);
        v("getReadyMask", getReadyMask);
        v("claimButton", claimButton);
        v("isVip", isVip);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Shows the bundle of the achievement, masked as out of reach until UpdateMask.
    void InitReward(const RewardDetail& bundle, Achievement* achievement);
    void UpdateMask();
    // Takes the bundle when it is ready; otherwise, on a bundle holding a chest, shows the
    // first chest's contents.
    void ClaimReward();

    Achievement* GetAchievement() const { return achievement_; }
    const RewardDetail& Bundle() const { return bundle_; }
    bool CanClaim() const;
    bool IsClaimed() const;
    // Not the VIP cell, or the player has VIP.
    bool VIPValidated() const;
    bool Ready() const { return CanClaim() && !IsClaimed() && VIPValidated(); }

private:
    RewardDetail bundle_;
    Achievement* achievement_ = nullptr;
};

}  // namespace gatehold
