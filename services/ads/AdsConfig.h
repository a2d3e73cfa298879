#pragma once
// The ads part of the services settings: per ad network and platform the SDK key and the ad
// placements, and per ad kind the networks' weights.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "services/AdsManager.h"

namespace gatehold {

struct AdTypeConfig {
    std::string placement;
    int32_t value = 200;

    // "placement|value".
    std::string ToString() const;
    template <class V>
    void Visit(V& v) {
        v("placement", placement);
        v("value", value);
    }
};

struct AdsPlatformConfig {
    std::string sdkKey;
    std::string rewardUsername;
    std::vector<AdTypeConfig> interstitials;
    std::vector<AdTypeConfig> rewards;
    std::vector<AdTypeConfig> banners;
    std::vector<AdTypeConfig> natives;

    template <class V>
    void Visit(V& v) {
        v("sdkKey", sdkKey);
        v("rewardUsername", rewardUsername);
        v("interstitials", interstitials);
        v("rewards", rewards);
        v("banners", banners);
        v("natives", natives);
    }
};

class AdsNetworkConfig : public BaseData {
public:
    AdsManager::AdsNetwork adsNetwork = AdsManager::AdsNetwork::APPLOVIN;
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
    AdsPlatformConfig huawei;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("adsNetwork", adsNetwork);
        v("android", android);
        v("ios", ios);
        v("huawei", huawei);
    }
};

struct AdsActiveConfig {
    AdsManager::AdsNetwork adsNetwork = AdsManager::AdsNetwork::APPLOVIN;
    int32_t value = 0;

    AdsActiveConfig() = default;
    AdsActiveConfig(AdsManager::AdsNetwork network, int32_t weight) : adsNetwork(network), value(weight) {}
    // The network's enum name, "|", the value.
    std::string ToString() const;
    template <class V>
    void Visit(V& v) {
        v("adsNetwork", adsNetwork);
        v("value", value);
    }
};

struct ActiveConfig {
    std::vector<AdsActiveConfig> adsActiveConfigs{{AdsManager::AdsNetwork::ADMOB, 1},
                                                  {AdsManager::AdsNetwork::ENGINE_ADS, 2},
                                                  {AdsManager::AdsNetwork::APPLOVIN, 3},
                                                  {AdsManager::AdsNetwork::IRONSRC, 4}};

    // The first row of the network; none gives null.
    const AdsActiveConfig* FindAdsNetworkConfig(AdsManager::AdsNetwork network) const;
    template <class V>
    void Visit(V& v) {
        v("adsActiveConfigs", adsActiveConfigs);
    }
};

class AdsConfig {
public:
    int32_t extraWeightPerShown = 150;
    int32_t interstitialInterval = 90;
    int32_t interstitialfree = 0;
    int32_t interstitialResumeDelay = 60;
    int32_t interstitialInit = 60;
    bool showBanner = true;
    AdsManager::AdsDisplayBannerPosition displayBannerPosition = AdsManager::AdsDisplayBannerPosition::BOTTOM;
    int32_t adsRotateInvertal = 15;
    int32_t bannerRotateInterval = 60;
    int32_t maxBannerLoadFailed = 3;
    int32_t maxBannerRotateFailed = 2;
    std::vector<AdsNetworkConfig> adsNetworkConfigs;
    ActiveConfig interstitialActiveConfig;
    ActiveConfig rewardActiveConfig;
    ActiveConfig bannerActiveConfig;
    ActiveConfig nativeActiveConfig;

    // The first entry of the network; none gives null.
    const AdsNetworkConfig* FindAdsNetworkConfig(AdsManager::AdsNetwork network) const;

    // What a network's start cannot do without, one gap per missing entry, key, placement or
    // weight row; `network` is the one the gap leaves unstarted (IRONSRC or ADMOB).
    struct Gap {
        AdsManager::AdsNetwork network = AdsManager::AdsNetwork::NONE;
        std::string record;  // e.g. "adsConfig.adsNetworkConfigs[0] (id 1, \"Ads\")"
        std::string field;   // e.g. "android.sdkKey"; empty for the record itself
        std::string problem;
    };
    std::vector<Gap> Gaps() const;
    std::vector<Gap> Gaps(AdsManager::AdsNetwork network) const;

    template <class V>
    void Visit(V& v) {
        v("extraWeightPerShown", extraWeightPerShown);
        v("interstitialInterval", interstitialInterval);
        v("interstitialfree", interstitialfree);
        v("interstitialResumeDelay", interstitialResumeDelay);
        v("interstitialInit", interstitialInit);
        v("showBanner", showBanner);
        v("displayBannerPosition", displayBannerPosition);
        v("adsRotateInvertal", adsRotateInvertal);
        v("bannerRotateInterval", bannerRotateInterval);
        v("maxBannerLoadFailed", maxBannerLoadFailed);
        v("maxBannerRotateFailed", maxBannerRotateFailed);
        v("adsNetworkConfigs", adsNetworkConfigs);
        v("interstitialActiveConfig", interstitialActiveConfig);
        v("rewardActiveConfig", rewardActiveConfig);
        v("bannerActiveConfig", bannerActiveConfig);
        v("nativeActiveConfig", nativeActiveConfig);
    }
};

}  // namespace gatehold
