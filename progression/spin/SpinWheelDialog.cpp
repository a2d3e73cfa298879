/*
 * Opens the dialog by name and lends its wheels a rewarded video: the controllers found under the
 * dialog get RequestAd as their hook at creation, and an ad spin later calls it with the
 * continuation that turns the wheel.
 */
#include "progression/spin/SpinWheelDialog.h"

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "presentation/views/DialogManager.h"
#include "progression/spin/UISpinController.h"
#include "services/AdsManager.h"

namespace gatehold {

SpinWheelDialog* SpinWheelDialog::Show() {
    auto* manager = DialogManager::Ins();
    return manager ? dynamic_cast<SpinWheelDialog*>(manager->Show(kName)) : nullptr;
}

void SpinWheelDialog::RequestAd(std::function<void(bool)> done) {
    AdsManager* ads = AdsManager::Ins();
    if (!ads) {
        platform::Log::Warning("SpinWheel: no ads manager to show the video with");
        done(false);
        return;
    }
    // The error is dropped: the wheel learns only whether the video paid.
    ads->ShowRewardedAds([done = std::move(done)](bool success, AdsManager::AdError) { done(success); });
}

void SpinWheelDialog::OnCreated() {
    Dialog::OnCreated();
    for (UISpinController* wheel : gameObject().GetComponentsInChildren<UISpinController>(true))
        wheel->onRequestAd = &SpinWheelDialog::RequestAd;
}

}  // namespace gatehold
