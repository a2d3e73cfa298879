#include "battle/dialogs/SurrenderDialog.h"

#include "presentation/views/DialogManager.h"

namespace gatehold {

SurrenderDialog* SurrenderDialog::Show(std::function<void()> onConfirm) {
    return dynamic_cast<SurrenderDialog*>(ConfirmationDialog::Show(kName, std::move(onConfirm)));
}

void SurrenderDialog::DoHide() {
    if (!DialogManager::Exists()) return;
    DialogManager* manager = DialogManager::Ins();
    Dialog* dialog = manager ? manager->FindDialog(kName) : nullptr;
    if (dialog && dialog->IsShown()) dialog->Hide(false);
}

}  // namespace gatehold
