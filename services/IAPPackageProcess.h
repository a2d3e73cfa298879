#pragma once
// The grant step of a package the player has taken under a product key.
#include <string>

#include "platform/Event.h"

namespace gatehold {

class IAPPackage;

class IAPPackageProcess {
public:
    // Raised with the package after each completed grant; a reset of the engine drops the
    // listeners.
    static platform::Event<const IAPPackage&>& OnGranted();

    // Grants the package taken under `productId` (its normal or its promotion key) through
    // RewardHandler::ConsumeIAPPackage, then ends its running promotion. An unknown key is
    // logged as an error and grants nothing. True when a package was granted.
    static bool ProcessPurchase(const std::string& productId);
};

}  // namespace gatehold
