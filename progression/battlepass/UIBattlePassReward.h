#pragma once
// One reward cell of a ladder row: the bundle's first reward, a lock while the row is out of
// reach (not passed, or a paid reward without the paid track), the claim mark with a usable claim
// button while the reward waits, and the taken mark once it was taken. A locked cell shows no
// taken mark: nothing was taken there.
#include <string>
#include <vector>

#include "framework/rewards/RewardDetail.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UIReward.h"

namespace gatehold {

class UIBattlePassReward : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIBattlePassReward)
public:
    platform::ObjectRef<UIReward> reward;
    platform::ObjectRef<platform::GameObject> claimNode;
    platform::ObjectRef<platform::GameObject> lockedNode;
    platform::ObjectRef<platform::GameObject> claimedNode;
    platform::ObjectRef<platform::Button> claimButton;

    template <class V>
    void Visit(V& v) {
        v("reward", reward);
        v("claimNode", claimNode);
        v("lockedNode", lockedNode);
        v("claimedNode", claimedNode);
        v("claimButton", claimButton);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Shows the bundle's first reward; a bundle without one leaves the picture as it is.
    void SetBundle(const RewardDetail& bundle);
    // The lock shows exactly while `completed` is false.
    void SetCompleted(bool completed);
    // Claimable: the claim mark and a usable button; otherwise a button that does nothing, and
    // the taken mark on a cell that is not locked.
    void SetCanClaimed(bool canClaim);

private:
    void ShowMarks();

    bool completed_ = false;
    bool canClaim_ = false;
};

}  // namespace gatehold
