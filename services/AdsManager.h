#pragma once
#include <array>
#include <functional>
#include <utility>

#include "framework/boot/SingletonMono.h"
#include "platform/JsonTypes.h"

namespace gatehold {

// The ads service. Rewarded videos come from the network stand-in (platform::RewardedVideo),
// which answers before the show returns; interstitial, banner and native ads are not served yet.
class AdsManager : public SingletonMono<AdsManager> {
    GATEHOLD_TYPE(AdsManager)
public:
    enum class AdsNetwork { APPLOVIN = 0, ENGINE_ADS = 1, IRONSRC = 2, ADMOB = 3, NONE = 4 };
    enum class AdsDisplayBannerPosition { BOTTOM = 0, TOP = 1 };
    enum class AdError { NONE = 0, NO_INTERNET = 1, NO_FILL = 2, SHOW_FAIL = 3 };
    // Whether the video was watched to its reward, and why not.
    using RewardedCallback = std::function<void(bool, AdError)>;

    void InitAds() { initialized = true; }
    bool initialized = false;

    bool IsRewardAdAvailable() const;
    // Checks the connection, then shows a rewarded video; `callback` is answered exactly once:
    // (false, NO_INTERNET) offline, (false, NO_FILL) with no video ready, else as the video
    // ended (a closed or failed video is false). A request made while one shows is dropped.
    void ShowRewardedAds(RewardedCallback callback);

private:
    bool m_bIsShowingRewardAds = false;
};

}  // namespace gatehold

template <>
struct gatehold::platform::EnumNames<gatehold::AdsManager::AdsNetwork> {
    static constexpr bool kNamed = true;
    static constexpr const char* kTypeName = "AdsNetwork";
    using N = gatehold::AdsManager::AdsNetwork;
    static constexpr std::array<std::pair<N, const char*>, 5> kValues{{{N::APPLOVIN, "APPLOVIN"},
                                                                       {N::ENGINE_ADS, "ENGINE_ADS"},
                                                                       {N::IRONSRC, "IRONSRC"},
                                                                       {N::ADMOB, "ADMOB"},
                                                                       {N::NONE, "NONE"}}};
};

template <>
struct gatehold::platform::EnumNames<gatehold::AdsManager::AdsDisplayBannerPosition> {
    static constexpr bool kNamed = true;
    static constexpr const char* kTypeName = "AdsDisplayBannerPosition";
    using P = gatehold::AdsManager::AdsDisplayBannerPosition;
    static constexpr std::array<std::pair<P, const char*>, 2> kValues{{{P::BOTTOM, "BOTTOM"}, {P::TOP, "TOP"}}};
};
