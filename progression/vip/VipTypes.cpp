/*
 * Registers the VIP, value-pack, ad-removal and cash-pack components, so that layouts can name
 * them. It has to run before a layout that uses one of them is loaded, and a new component of this
 * group needs its own call here.
 */
#include "progression/vip/VipTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "progression/vip/CashPackageInfoDialog.h"
#include "progression/vip/UIRemoveAdsPackage.h"
#include "progression/vip/UIValuePackGroup.h"
#include "progression/vip/UIVip.h"
#include "progression/vip/ValuePackageDialog.h"
#include "progression/vip/VipDialogs.h"

namespace gatehold {

void RegisterVipTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<UIVip>();
    ComponentRegistry::Register<VIPconfirmDialog>();
    ComponentRegistry::Register<VipMembershipDialog>();
    ComponentRegistry::Register<UIValuePackGroup>();
    ComponentRegistry::Register<ValuePackageDialog>();
    ComponentRegistry::Register<UIRemoveAdsPackage>();
    ComponentRegistry::Register<CashPackageInfoDialog>();
}

}  // namespace gatehold
