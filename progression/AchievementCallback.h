#pragma once
// Mirrors claimed achievements into the player's cloud document: after every claim the
// document's entry of the achievement takes both flags (nothing while no document is loaded).
#include "platform/engine/Component.h"

namespace gatehold {

class Achievement;
class RewardDetail;

class AchievementCallback : public platform::Component {
    GATEHOLD_TYPE(AchievementCallback)
public:
    void OnClaimReward(Achievement& achievement, const RewardDetail& reward);

protected:
    void OnCreated() override;
};

}  // namespace gatehold
