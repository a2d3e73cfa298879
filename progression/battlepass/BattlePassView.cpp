/*
 * Keeps the paid-track offer in step with the paid stat while the screen shows. OnWillShow
 * subscribes to that one stat of UserData, OnNotify reads its current value to switch the offer
 * and close the purchase dialog, and hiding or destroying the view ends the subscription.
 */
#include "progression/battlepass/BattlePassView.h"

#include "framework/boot/GlobalConfig.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "presentation/views/DialogManager.h"
#include "progression/battlepass/BattlePassPurchaseDialog.h"

namespace gatehold {

void BattlePassView::MissingParts(std::vector<std::string>& missing) const { Need(missing, "purchaseNode", purchaseNode); }

void BattlePassView::OnWillShow(const ViewParams&) {
    subscription_.Subscribe(UserData::Ins(), this, false, {UserProperty::kPaidBattlePass});
}

void BattlePassView::OnWillHide() { subscription_.Unsubscribe(this); }

// Covers a view destroyed without being hidden first: the subscription holds this observer and
// must not outlive it.
void BattlePassView::OnDestroy() { subscription_.Unsubscribe(this); }

void BattlePassView::OnNotify(IObservable*, const Scopes&) {
    const int32_t paid = UserProperty::PaidBattlePass().AsInt();
    if (platform::GameObject* node = purchaseNode.Get()) node->SetActive(paid == 0);
    if (paid != 1 || !DialogManager::Exists()) return;
    // A dialog never loaded is not showing: there is nothing to load it for.
    DialogManager* dialogs = DialogManager::Ins();
    if (!dialogs) return;
    const auto& loaded = dialogs->Dialogs();
    const auto it = loaded.find(BattlePassPurchaseDialog::kName);
    if (it == loaded.end()) return;
    if (Dialog* dialog = it->second.Get(); dialog && dialog->IsShown()) dialog->Hide(false);
}

// The added kills go through UserData's stat, so whatever observes "Kill Count" can react as to
// real ones.
void BattlePassView::AddKillCount(int32_t killCount) {
    const GlobalConfig* config = GlobalConfig::Ins();
    if (!config || !config->cheatEnabled) return;
    UserData::AddStatValue(UserProperty::kKillCount, StatValue(killCount));
}

}  // namespace gatehold
