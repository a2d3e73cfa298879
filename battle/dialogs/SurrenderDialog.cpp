#include "battle/dialogs/SurrenderDialog.h"

#include "presentation/views/DialogManager.h"

namespace gatehold {

SurrenderDialog* SurrenderDialog::Show(std::function<void()> onConfirm) {
    return dynamic_cast<SurrenderDialog*>(ConfirmationDialog::Show(kName, std::move(onConfirm)));
}

void SurrenderDialog::DoHide() {
    if (!DialogManager::Exists()) return;
    DialogManager* manager = DialogManager::Ins();
    if (!manager) return;
    // A dialog never loaded was never shown: loading it only to find that out would build it.
    const auto& loaded = manager->Dialogs();
    const auto it = loaded.find(kName);
    Dialog* dialog = it != loaded.end() ? it->second.Get() : nullptr;
    if (dialog && dialog->IsShown()) dialog->Hide(false);
}

}  // namespace gatehold
