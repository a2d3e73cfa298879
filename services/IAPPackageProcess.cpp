#include "services/IAPPackageProcess.h"

#include "framework/rewards/RewardHandler.h"
#include "platform/Log.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"

namespace gatehold {

bool IAPPackageProcess::ProcessPurchase(const std::string& productId) {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    const IAPPackage* package = asset ? asset->Find(productId) : nullptr;
    if (!package) {
        platform::Log::Error("Can not find package with product id " + productId + " in IAPPackageAsset");
        return false;
    }
    RewardHandler::ConsumeIAPPackage(*package);
    if (UserStore* store = UserStore::Ins()) store->UpdateBuyPackage(package->id);
    return true;
}

}  // namespace gatehold
