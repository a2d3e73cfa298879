#pragma once
// Every store package, in groups. The store's product keys lead to the packages (Find); the
// generic look-ups by id and by group come from BaseGroupAsset.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/definitions/BaseGroupAsset.h"
#include "services/IAPPackage.h"
#include "services/IAPPackageGroup.h"

namespace gatehold {

class IAPPackageAsset : public BaseGroupAsset<IAPPackageAsset, IAPPackage, IAPPackageGroup> {
    GATEHOLD_ASSET(IAPPackageAsset)
public:
    // Every package, in asset order.
    const std::vector<IAPPackage>& Packages() const { return datas; }

    int32_t GetGroupId(const IAPPackage& package) const override { return package.groupId; }

    using BaseGroupAsset::Find;
    // The first package taken under that product key, as its normal key or its promotion key;
    // none when there is none. An empty key names no package (a package without a promotion
    // key has an empty one).
    const IAPPackage* Find(const std::string& productId) const;

    // Besides the generic checks: rows of a package's reward naming currencies, items, random
    // tables or chests that do not exist, empty or shared product keys, negative promotion
    // lengths, cash packs whose bundle does not start with a currency row, and rank rows of the
    // battle tuning naming a package that does not exist. (The card templates packages name are
    // checked with the layouts, where the card types are known.)
    std::vector<std::string> Validate() const override;
};

}  // namespace gatehold
