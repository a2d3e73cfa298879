/*
 * Closes the offer through a grant listener that lives from enable to disable; granted_ holds its
 * handle, with 0 for none.
 */
#include "services/offers/OfferRemoveAdsDialog.h"

#include "presentation/views/DialogManager.h"
#include "services/IAPPackageProcess.h"

namespace gatehold {

Dialog* OfferRemoveAdsDialog::Show() {
    auto* manager = DialogManager::Ins();
    return manager ? manager->Show(kName) : nullptr;
}

void OfferRemoveAdsDialog::OnEnable() {
    Dialog::OnEnable();
    // Drops a handle still held, so that enabling twice leaves one listener.
    StopListening();
    platform::Ref<OfferRemoveAdsDialog> self(this);
    granted_ = IAPPackageProcess::OnGranted().Add([self](const IAPPackage&) {
        if (self) self->Hide();
    });
}

void OfferRemoveAdsDialog::OnDisable() {
    StopListening();
    Dialog::OnDisable();
}

void OfferRemoveAdsDialog::OnDestroy() {
    StopListening();
    Dialog::OnDestroy();
}

void OfferRemoveAdsDialog::StopListening() {
    if (granted_ != 0) IAPPackageProcess::OnGranted().Remove(granted_);
    // Zeroing the handle makes a second call, as from OnDestroy after OnDisable, do nothing.
    granted_ = 0;
}

}  // namespace gatehold
