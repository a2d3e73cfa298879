/*
 * Shows or hides the ad-removal card from two sources: the stat for removed ads and the player's
 * store records. Creation either hides the object and stops there, or registers the activation
 * trigger and subscribes to both sources. Each notification then works out the visibility afresh.
 */
#include "progression/vip/UIRemoveAdsPackage.h"

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "platform/engine/GameObject.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"

namespace gatehold {
namespace {

bool AdsRemoved() { return UserProperty::RemoveAds().AsInt() == 1; }

}  // namespace

UIIAPPackage* UIRemoveAdsPackage::Card() const {
    // The flag is set even when no card is found, so the children are searched only once; an empty
    // card_ alone could not tell "not searched" from "none".
    if (!cardLooked_) {
        cardLooked_ = true;
        const auto cards = gameObject().GetComponentsInChildren<UIIAPPackage>(true);
        if (!cards.empty()) card_ = platform::Ref<UIIAPPackage>(cards.front());
    }
    return card_.Get();
}

void UIRemoveAdsPackage::MissingParts(std::vector<std::string>& missing) const {
    if (!Card()) missing.emplace_back("card (a UIIAPPackage among its children)");
}

std::string UIRemoveAdsPackage::PackageProblem(const IAPPackageAsset& asset) const {
    const UIIAPPackage* card = Card();
    // A missing card is reported by MissingParts, so it is not a package problem too.
    if (!card || asset.Find(card->packageId.id)) return "";
    return "card.packageId " + std::to_string(card->packageId.id) + " names no package of " +
           IAPPackageAsset::ResourcePath() + ".json: the card would never show";
}

void UIRemoveAdsPackage::ActivatePackage(int32_t packageId) {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    UserStore* store = UserStore::Ins();
    if (asset && store) store->FindAndActive(asset->Find(packageId));
}

void UIRemoveAdsPackage::OnCreated() {
    if (AdsRemoved()) {
        gameObject().SetActive(false);
        return;
    }
    const UIIAPPackage* card = Card();
    const int32_t packageId = card ? card->packageId.id : 0;
    // The trigger outlives the screen: it holds the package, not the widget.
    TriggerManager::Register(TriggerHandler::kActiveRemoveAdsPack, [packageId] { ActivatePackage(packageId); });
    stats_.Subscribe(UserData::Ins(), this, false, {UserProperty::kRemoveAds});
    store_.Subscribe(UserStore::Ins(), this, false, {std::to_string(packageId)});
}

void UIRemoveAdsPackage::OnDestroy() { Unsubscribe(); }

// Runs at destruction even if OnNotify has already run it, or if OnCreated returned before
// subscribing.
void UIRemoveAdsPackage::Unsubscribe() {
    stats_.Unsubscribe(this);
    store_.Unsubscribe(this);
}

void UIRemoveAdsPackage::OnNotify(IObservable*, const Scopes&) {
    if (AdsRemoved()) {
        gameObject().SetActive(false);
        // Dropping both subscriptions makes the hiding final: no later change of the stat or the
        // store reaches this widget.
        Unsubscribe();
        return;
    }
    const UIIAPPackage* card = Card();
    UserStore* store = UserStore::Ins();
    gameObject().SetActive(card && store && store->Contains(card->packageId.id));
}

}  // namespace gatehold
