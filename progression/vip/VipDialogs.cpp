#include "progression/vip/VipDialogs.h"

namespace gatehold {

// Filled in with the VIP screens.
void VIPconfirmDialog::Show() {}
VipMembershipDialog* VipMembershipDialog::Show() { return nullptr; }

}  // namespace gatehold
