/*
 * Presents a granted cash pack: the static entry point puts the package and results into the
 * dialog's parameter list, and the showing hook reads them back by position and type, keeps copies
 * and fills the icon and amount.
 */
#include "progression/vip/CashPackageInfoDialog.h"

#include "platform/engine/GameObject.h"
#include "presentation/views/DialogManager.h"
#include "progression/rewards/UIRewardResult.h"

namespace gatehold {

std::string CashPackageInfoDialog::AmountText(int32_t amount) { return UIRewardResult::AmountText(amount); }

void CashPackageInfoDialog::Show(const IAPPackage& iapPackage, const RewardResults& rewardResults) {
    DialogManager* manager = DialogManager::Ins();
    if (manager) manager->ShowWithParams(kName, {iapPackage, rewardResults});
}

void CashPackageInfoDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // The pointer form of any_cast gives null on another type, so a short or mismatched list shows
    // a blank cell instead of throwing.
    const auto* package = params.size() > 0 ? std::any_cast<gatehold::IAPPackage>(&params[0]) : nullptr;
    const auto* results = params.size() > 1 ? std::any_cast<RewardResults>(&params[1]) : nullptr;
    package_.reset();
    if (package) package_ = *package;
    results_ = results ? *results : RewardResults();
    if (!uiReward) return;
    if (platform::Image* image = uiReward->image.Get()) {
        image->sprite = package_ ? package_->icon.path : "";
        image->SetNativeSize();
    }
    if (platform::Text* amount = uiReward->amountText.Get()) {
        // The first result can itself be null, so it is tested before its amount is read.
        const bool any = !results_.rewards.empty() && results_.rewards.front();
        amount->SetText(any ? AmountText(results_.rewards.front()->Amount()) : "");
    }
}

}  // namespace gatehold
