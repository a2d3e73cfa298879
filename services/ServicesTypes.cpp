/*
 * Fills the component registry with the service types, one Register call for each, and then lets
 * the cheats add theirs. The list is kept by hand: a new service component that scene or prefab
 * data should name needs its header included here and its own line in RegisterServicesTypes.
 */
#include "services/ServicesTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "services/IAPOfferDialog.h"
#include "services/ads/AdsAdmobNative.h"
#include "services/analytics/AdjustTracking.h"
#include "services/analytics/AppsFlyerTracking.h"
#include "services/analytics/FBManager.h"
#include "services/analytics/TrackingManager.h"
#include "services/config/RemoteConfigManager.h"
#include "services/cheats/CheatTypes.h"
#include "services/notifications/PushNotificationManager.h"
#include "services/offers/OfferRemoveAdsDialog.h"
#include "services/offers/UIIAPPackage.h"
#include "services/offers/UIIAPPackageGroup.h"
#include "services/rating/RatingDialog.h"

namespace gatehold {

void RegisterServicesTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<RemoteConfigManager>();
    ComponentRegistry::Register<TrackingManager>();
    ComponentRegistry::Register<FBManager>();
    ComponentRegistry::Register<AdjustTracking>();
    ComponentRegistry::Register<AppsFlyerTracking>();
    ComponentRegistry::Register<PushNotificationManager>();
    ComponentRegistry::Register<AdsAdmobNative>();
    ComponentRegistry::Register<UIIAPPackage>();
    ComponentRegistry::Register<UIIAPPackageGroup>();
    ComponentRegistry::Register<IAPOfferDialog>();
    ComponentRegistry::Register<OfferRemoveAdsDialog>();
    ComponentRegistry::Register<RatingDialog>();
    // The cheat components are listed in their own function, so a new one belongs there and not in
    // the list above.
    RegisterCheatTypes();
}

}  // namespace gatehold
