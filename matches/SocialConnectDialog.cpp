/*
 * Opens the sign-in dialog through the dialog manager and changes its parts on request, each
 * setter doing nothing while its part is unset, so an incomplete layout still runs.
 */
#include "matches/SocialConnectDialog.h"

#include "framework/util/StringExt.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

SocialConnectDialog* SocialConnectDialog::Show() {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<SocialConnectDialog*>(manager->ShowWithParams(kName, {}));
}

void SocialConnectDialog::SetStatus(const std::string& key) {
    if (statusText) statusText->SetText(StringExt::ToLocalized(key, true));
}

void SocialConnectDialog::SetStatusShown(bool shown) {
    if (statusText) statusText->gameObject().SetActive(shown);
}

void SocialConnectDialog::SetButtonsShown(bool shown) {
    if (buttonNode) buttonNode->SetActive(shown);
}

// ActiveSelf tells only the node's own flag, so the dialog itself has to be shown as well.
bool SocialConnectDialog::ButtonsShown() const { return buttonNode && buttonNode->ActiveSelf() && IsShown(); }

void SocialConnectDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    SetButtonsShown(false);
}

}  // namespace gatehold
