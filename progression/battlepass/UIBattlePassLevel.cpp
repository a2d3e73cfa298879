#include "progression/battlepass/UIBattlePassLevel.h"

#include "framework/data/LocalData.h"
#include "platform/ui/Button.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/battlepass/BattlePassScreens.h"
#include "progression/quests/GameActions.h"
#include "progression/quests/UserQuest.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

void UIBattlePassLevel::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "levelText", levelText);
    Need(missing, "battlePassReward", battlePassReward);
    Need(missing, "battlePassPaidReward", battlePassPaidReward);
}

void UIBattlePassLevel::OnCreated() {
    platform::Ref<UIBattlePassLevel> self(this);
    if (UIBattlePassReward* cell = battlePassReward.Get(); cell && cell->claimButton)
        freeClick_.Hook(*cell->claimButton, [self] {
            if (self) self->OnClaimedReward();
        });
    if (UIBattlePassReward* cell = battlePassPaidReward.Get(); cell && cell->claimButton)
        paidClick_.Hook(*cell->claimButton, [self] {
            if (self) self->OnClaimedPaidReward();
        });
}

void UIBattlePassLevel::OnDestroy() {
    freeClick_.Unhook();
    paidClick_.Unhook();
}

void UIBattlePassLevel::SetBattlePassLevel(const BattlePassLevel& row) {
    row_ = row;
    hasRow_ = true;
}

void UIBattlePassLevel::UpdateUI(const BattlePassLevel& row, bool paid) {
    // The row may be the one shown already: copy it only when it is another.
    if (&row != &row_) SetBattlePassLevel(row);
    if (platform::Text* text = levelText.Get()) text->text = std::to_string(row_.level);
    const BattlePass* pass = battlepass::Current();
    const bool passed = pass && pass->Passed(row_.level);
    if (UIBattlePassReward* cell = battlePassReward.Get()) {
        cell->SetBundle(row_.reward);
        cell->SetCompleted(passed);
        cell->SetCanClaimed(passed && !pass->Claimed(row_.reward.id));
    }
    if (UIBattlePassReward* cell = battlePassPaidReward.Get()) {
        cell->SetBundle(row_.paidReward);
        cell->SetCompleted(paid && passed);
        cell->SetCanClaimed(paid && passed && !pass->Claimed(row_.paidReward.id));
    }
}

void UIBattlePassLevel::Claim(bool paid) {
    BattlePass* pass = battlepass::Current();
    if (!pass || !hasRow_) return;
    const RewardDetail& bundle = paid ? row_.paidReward : row_.reward;
    // A second tap in the same frame, or a cell left from before a season change, finds the
    // reward no longer waiting: nothing is reported or counted for it.
    if (!pass->CanClaim(bundle.id)) return;
    TrackingController::TrackingBattlePass(bundle, paid);
    {
        // The reward and the quest it counts for reach the disk together.
        LocalData::WriteTogether claim;
        if (pass->ClaimReward(row_, paid)) UserQuest::DoAction(GameActions::ClaimTheRewardInBattlePass(), 1);
    }
    UpdateUI(row_, battlepass::PaidOwned());
}

}  // namespace gatehold
