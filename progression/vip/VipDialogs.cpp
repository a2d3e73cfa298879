/*
 * Opens the VIP dialogs through the dialog manager and closes the membership offer when one of its
 * cards reports a purchase.
 */
#include "progression/vip/VipDialogs.h"

#include <functional>

#include "platform/engine/GameObject.h"
#include "presentation/views/DialogManager.h"
#include "services/offers/UIIAPPackage.h"

namespace gatehold {

void VIPconfirmDialog::Show() { ConfirmationDialog::Show(kName, std::function<void()>()); }

VipMembershipDialog* VipMembershipDialog::Show() {
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<VipMembershipDialog*>(manager->Show(kName)) : nullptr;
}

void VipMembershipDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<VipMembershipDialog> self(this);
    // Inactive cards are included, so one that is switched on later closes the dialog too.
    for (UIIAPPackage* card : gameObject().GetComponentsInChildren<UIIAPPackage>(true))
        card->onPerformPurchase = [self](UIIAPPackage&) {
            if (self) self->Hide();
        };
}

}  // namespace gatehold
