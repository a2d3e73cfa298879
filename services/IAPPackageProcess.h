#pragma once
// The grant step of a package the player has taken under a product key.
#include <string>

namespace gatehold {

class IAPPackageProcess {
public:
    // Grants the package taken under `productId` (its normal or its promotion key) through
    // RewardHandler::ConsumeIAPPackage, then ends its running promotion. An unknown key is
    // logged as an error and grants nothing. True when a package was granted.
    static bool ProcessPurchase(const std::string& productId);
};

}  // namespace gatehold
