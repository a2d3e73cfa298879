#include "progression/vip/CashPackageInfoDialog.h"

namespace gatehold {

// Filled in with the VIP screens.
void CashPackageInfoDialog::Show(const IAPPackage&, const RewardResults&) {}

}  // namespace gatehold
