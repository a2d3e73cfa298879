/*
 * Turns a product key into a grant. The reward comes first, then the end of the running promotion,
 * then the listeners, who therefore see the player's record already updated.
 */
#include "services/IAPPackageProcess.h"

#include "framework/rewards/RewardHandler.h"
#include "platform/Log.h"
#include "platform/engine/EngineReset.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"

namespace gatehold {

platform::Event<const IAPPackage&>& IAPPackageProcess::OnGranted() {
    static platform::Event<const IAPPackage&> granted;
    // The static initialiser runs once, so repeated calls to OnGranted register a single reset
    // callback.
    static const bool registered = [] {
        platform::RegisterEngineReset([] { granted.Clear(); });
        return true;
    }();
    (void)registered;
    return granted;
}

bool IAPPackageProcess::ProcessPurchase(const std::string& productId) {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    const IAPPackage* package = asset ? asset->Find(productId) : nullptr;
    if (!package) {
        platform::Log::Error("Can not find package with product id " + productId + " in IAPPackageAsset");
        return false;
    }
    RewardHandler::ConsumeIAPPackage(*package);
    // Without a UserStore the reward is still granted and the listeners are still told.
    if (UserStore* store = UserStore::Ins()) store->UpdateBuyPackage(package->id);
    OnGranted().Invoke(*package);
    return true;
}

}  // namespace gatehold
