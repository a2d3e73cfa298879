#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "framework/boot/SingletonMono.h"
#include "platform/JsonTypes.h"

namespace gatehold {

// The ads service: the interstitial-and-rewarded network and the native network, paced
// interstitials, rewarded videos answered once, time and sound paused while a full-screen ad shows.
class AdsManager : public SingletonMono<AdsManager> {
    GATEHOLD_TYPE(AdsManager)
public:
    enum class AdsNetwork { APPLOVIN = 0, ENGINE_ADS = 1, IRONSRC = 2, ADMOB = 3, NONE = 4 };
    enum class AdsDisplayBannerPosition { BOTTOM = 0, TOP = 1 };
    enum class AdsType { BANNER = 0, INTER = 1, REWARDED = 2, NATIVE = 3 };
    enum class AdError { SHOW_FAIL = 0, NO_INTERNET = 1, SKIP_AD = 2, NO_FILL = 3, NONE = 4 };
    // Whether the video was watched to its reward, and why not.
    using RewardedCallback = std::function<void(bool, AdError)>;

    void InitAds() { initialized = true; }
    bool initialized = false;

    bool IsRewardAdAvailable() const;
    // Checks the connection, then shows a rewarded video; `callback` is answered exactly once:
    // (false, NO_INTERNET) offline, (false, NO_FILL) with no video ready, else as the video
    // ended (a closed or failed video is false). A request made while one shows is dropped.
    void ShowRewardedAds(RewardedCallback callback);

    // Asks the pacing (unless `force`), then shows an interstitial when one is ready; `callback`
    // (optional) runs when the request completes.
    void ShowInterstitial(bool force, std::function<void()> callback = {});
    bool IsInterAdAvailable() const;
    // The pacing check; refusal by the free-pass rule raises the skip counter.
    bool CanShowInter(bool force, const std::string& thisGameLevel);

    // The native plug-in's calls.
    void LoadNativeAds();
    void ShowNativeAds();
    void HideNativeAds();

    // A rewarded ad was requested or earned since the current match began.
    bool HasShowRewardAdsThisTime() const { return m_showedRewardAdsThisTime; }
    void SetHasShowRewardAdsThisTime(bool value) { m_showedRewardAdsThisTime = value; }

private:
    bool m_bIsShowingRewardAds = false;
    bool m_showedRewardAdsThisTime = false;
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
