#pragma once
// The services settings: keys and identifiers of the outside services, the ads configuration
// and the local reminders. Only the defaults come with the code; the shipped values are content.
#include <string>
#include <vector>

#include "framework/boot/SingletonScriptObject.h"
#include "services/ads/AdsConfig.h"
#include "services/notifications/PushNotificationConfig.h"

namespace gatehold {

class ThirdPartyConfig : public SingletonScriptObject<ThirdPartyConfig> {
    GATEHOLD_ASSET(ThirdPartyConfig)
public:
    std::string iosAppId;
    std::string appFlyerKey;
    std::string appFlyerGoogleKey;
    // The attribution tracker's app token.
    std::string adjustKey;
    AdsConfig adsConfig;
    PushNotificationConfig pushNotiConfig;

    template <class V>
    void Visit(V& v) {
        v("iosAppId", iosAppId);
        v("appFlyerKey", appFlyerKey);
        v("appFlyerGoogleKey", appFlyerGoogleKey);
        v("adjustKey", adjustKey);
        v("adsConfig", adsConfig);
        v("pushNotiConfig", pushNotiConfig);
    }

    // What the reminder schedule and the ad networks' start cannot work with.
    std::vector<std::string> Validate() const;
};

}  // namespace gatehold
