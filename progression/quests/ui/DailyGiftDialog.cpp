/*
 * Shows the daily gifts and turns a tap on one into a claim. With ads off the tap claims directly;
 * otherwise it opens the reward preview, whose callback claims with the chosen multiplier.
 */
#include "progression/quests/ui/DailyGiftDialog.h"

#include "framework/boot/GlobalConfig.h"
#include "presentation/views/DialogManager.h"
#include "progression/quests/ui/QuestRewardInfoDialog.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

DailyGiftDialog* DailyGiftDialog::Show() {
    auto* manager = DialogManager::Ins();
    // The cast yields null when the manager shows nothing or a dialog of another type.
    return manager ? dynamic_cast<DailyGiftDialog*>(manager->Show(kName)) : nullptr;
}

void DailyGiftDialog::MissingParts(std::vector<std::string>& missing) const { Need(missing, "questGroup", questGroup); }

void DailyGiftDialog::OnCreated() {
    Dialog::OnCreated();
    UIQuestGroup* group = questGroup.Get();
    if (!group) return;
    group->SetManualClaim(true);
    // The callback holds a Ref and tests it, so a tap arriving after the dialog is gone does
    // nothing.
    platform::Ref<DailyGiftDialog> self(this);
    group->onQuestClaimed = [self](UIQuest& cell) {
        if (self) self->OnQuestClicked(cell);
    };
}

void DailyGiftDialog::OnQuestClicked(UIQuest& cell) {
    Quest* quest = cell.Quest();
    const QuestDetail* detail = quest ? quest->Detail() : nullptr;
    if (!detail) return;
    const GlobalConfig* global = GlobalConfig::Ins();
    if (!global || !global->adsEnabled) {
        UserQuest::DoClaim(*quest, 1);
        return;
    }
    // Only the id goes into the callback. A group refresh may remove the quest meanwhile;
    // FindQuest then returns null and nothing is paid.
    const int32_t questId = quest->DetailId();
    QuestRewardInfoDialog::Show(detail->reward, [questId](int32_t multiply) {
        // Looked up at the claim: the preview may outlive the quest object it was opened for.
        UserQuest* block = UserQuest::Ins();
        Quest* current = block ? block->FindQuest(questId) : nullptr;
        // Tracking follows only a successful claim, so a gift already claimed is not reported
        // again.
        if (!current || !UserQuest::DoClaim(*current, multiply)) return;
        if (const QuestDetail* claimed = current->Detail()) TrackingController::TrackingDailyGiftReward(*claimed, multiply);
    });
}

}  // namespace gatehold
