/*
 * Opens the package offer with the missing diamonds as its one view parameter, then picks a
 * package and fills the card when the dialog is about to show. Show does not choose anything
 * itself: OnWillShow reads the number back, asks Choose for a package and needs a store record of
 * it before the card appears. OnCreated ties a purchase on the card to hiding the dialog.
 */
#include "services/IAPOfferDialog.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/engine/Resources.h"
#include "presentation/views/DialogManager.h"
#include "services/IAPPackage.h"
#include "services/IAPPackageAsset.h"
#include "services/InStorePackage.h"
#include "services/UserStore.h"

namespace gatehold {

void IAPOfferDialog::MissingParts(std::vector<std::string>& missing) const { Need(missing, "uiPackage", uiPackage); }

Dialog* IAPOfferDialog::Show(double currencyNeed) {
    auto* manager = DialogManager::Ins();
    // A game without the offer's layout (a screen tried on its own) keeps its caller's screen
    // open and says what would have been offered.
    if (!manager || (!manager->Dialogs().count(kName) &&
                     !platform::Resources::HasPrefab(std::string(DialogManager::dialogDir) + kName + "Dialog"))) {
        platform::Log::Info(fmt::format("IAPOfferDialog: no package offer to show for {} missing diamonds", currencyNeed));
        return nullptr;
    }
    return manager->ShowWithParams(kName, {currencyNeed});
}

std::optional<int32_t> IAPOfferDialog::FirstCurrencyAmount(const IAPPackage& package) {
    // An empty list has no front to read, and none stays distinct from a granted amount of 0.
    if (package.reward.currencies.empty()) return std::nullopt;
    return package.reward.currencies.front().Amount();
}

// With amounts 100, 300, 500 in asset order, a need of 300 passes over the equal 300 and returns
// 500; a need of 900 falls back to 500. With 500 listed first, a need of 250 returns 500, not the
// closer 300.
const IAPPackage* IAPOfferDialog::Choose(const IAPPackageAsset& asset, int32_t groupId, double need) {
    const IAPPackage* largest = nullptr;
    int32_t largestAmount = 0;
    for (const IAPPackage& package : asset.Packages()) {
        if (package.groupId != groupId) continue;
        const std::optional<int32_t> amount = FirstCurrencyAmount(package);
        if (!amount) continue;
        if (*amount > need) return &package;
        // The first of equal largest ones: a later package must grant strictly more.
        if (!largest || *amount > largestAmount) {
            largest = &package;
            largestAmount = *amount;
        }
    }
    return largest;
}

void IAPOfferDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<IAPOfferDialog> self(this);
    if (uiPackage) uiPackage->onPerformPurchase = [self](UIIAPPackage&) {
        if (self) self->Hide();
    };
}

void IAPOfferDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // Without a parameter the need is 0, so the first package with a positive amount is chosen.
    const double need = ParamOr<double>(params, 0, 0);
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    iapPackage = asset ? Choose(*asset, groupId.id, need) : nullptr;
    InStorePackage* record = nullptr;
    if (iapPackage)
        if (UserStore* store = UserStore::Ins()) record = store->FindAndActive(iapPackage);
    if (!iapPackage)
        platform::Log::Warning(fmt::format("IAPOffer: package group {} offers no package for {} missing diamonds", groupId.id, need));
    if (!uiPackage) return;
    // With no package or no store the record stays null, and hiding the card keeps an earlier
    // showing's package from view.
    uiPackage->gameObject().SetActive(record != nullptr);
    if (record) uiPackage->SetData(*record);
}

}  // namespace gatehold
