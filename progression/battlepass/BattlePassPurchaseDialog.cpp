/*
 * Shows the dialog by its name through DialogManager; a missing manager or another dialog type
 * gives null.
 */
#include "progression/battlepass/BattlePassPurchaseDialog.h"

#include "presentation/views/DialogManager.h"

namespace gatehold {

BattlePassPurchaseDialog* BattlePassPurchaseDialog::Show() {
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<BattlePassPurchaseDialog*>(manager->Show(kName)) : nullptr;
}

}  // namespace gatehold
