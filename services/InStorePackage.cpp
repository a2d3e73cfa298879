/*
 * Tells whether a record's promotion still runs, and looks its package up in the asset on each
 * call.
 */
#include "services/InStorePackage.h"

#include "platform/WallClock.h"
#include "services/IAPPackageAsset.h"

namespace gatehold {

// An end equal to now counts as over, which lets UserStore::UpdateBuyPackage stop a promotion by
// setting its end to now.
bool InStorePackage::OnPromoted() const { return promotionEndTime > platform::WallClock::Current()->LocalNow(); }

const IAPPackage* InStorePackage::GetDetail() const {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    return asset ? asset->Find(packageId) : nullptr;
}

}  // namespace gatehold
