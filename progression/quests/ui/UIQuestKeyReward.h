#pragma once
// One key reward on the key bar: its threshold, and whether it is locked, ready to take or taken.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/quests/QuestAsset.h"

namespace gatehold {

class UIQuestKeyReward : public platform::Component {
    GATEHOLD_TYPE(UIQuestKeyReward)
public:
    platform::ObjectRef<platform::Text> keyText;
    platform::ObjectRef<platform::GameObject> lockNode;
    platform::ObjectRef<platform::GameObject> canClaimNode;
    platform::ObjectRef<platform::GameObject> claimedNode;
    platform::ObjectRef<platform::Button> button;

    // Raised by a click on `button`; one listener (the key bar).
    std::function<void(UIQuestKeyReward&)> onClaimed;

    template <class V>
    void Visit(V& v) {
        v("keyText", keyText);
        v("lockNode", lockNode);
        v("canClaimNode", canClaimNode);
        v("claimedNode", claimedNode);
        v("button", button);
    }

    const QuestReward& Reward() const { return reward_; }
    void SetReward(const QuestReward& reward);
    // The group's keys reach the threshold.
    void SetUnlocked(bool unlocked);
    // The reward is still to take this period.
    void SetCanClaim(bool canClaim);
    bool Unlocked() const { return unlocked_; }
    bool CanClaim() const { return canClaim_; }

protected:
    void OnCreated() override;

private:
    void Refresh();

    QuestReward reward_;
    bool unlocked_ = false;
    bool canClaim_ = false;
};

}  // namespace gatehold
