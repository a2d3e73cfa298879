/*
 * Looks the group's definition up in the asset on each call; none while there is no asset.
 */
#include "services/InStorePackageGroup.h"

#include "services/IAPPackageAsset.h"

namespace gatehold {

const IAPPackageGroup* InStorePackageGroup::GetDetail() const {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    return asset ? asset->FindGroup(groupId) : nullptr;
}

}  // namespace gatehold
