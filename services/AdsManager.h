#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "platform/DateTime.h"
#include "platform/JsonTypes.h"

namespace gatehold::platform {
class NativeAd;
}  // namespace gatehold::platform

namespace gatehold {

class AdsDisplayObj;
class AdsDisplayList;
struct AdsPacingDecision;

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
    // Whether a native ad could be handed over, and the ad (none when nothing has loaded yet).
    using NativeCallback = std::function<void(bool, std::shared_ptr<platform::NativeAd>)>;

    AdsManager();
    ~AdsManager() override;

    // Starts the interstitial-and-rewarded network and arms the native network's start for its
    // first loaded ad. A second call does nothing.
    void InitAds();
    bool initialized = false;

    bool IsRewardAdAvailable() const;
    // Checks the connection, then shows a rewarded video; `callback` is answered exactly once:
    // (false, NO_INTERNET) offline, (false, NO_FILL) with no video ready, (false, SHOW_FAIL) at
    // once while another full-screen ad shows, else as the video ended (a closed or failed video
    // is false).
    void ShowRewardedAds(RewardedCallback callback);

    // Asks the pacing (unless `force`), then shows an interstitial when one is ready; `callback`
    // (optional) runs when the request completes, at once when nothing is shown (a refusal, no
    // ad ready, another full-screen ad on screen).
    void ShowInterstitial(bool force, std::function<void()> callback = {});
    bool IsInterAdAvailable() const;
    // The pacing check; refusal by the free-pass rule raises the skip counter.
    bool CanShowInter(bool force, const std::string& thisGameLevel);

    // The native plug-in's calls.
    void LoadNativeAds();
    void ShowNativeAds();
    void HideNativeAds();
    // Hands the native ad the SDK loader holds to an in-scene panel.
    void ShowNativeAds(NativeCallback callback);

    // A rewarded ad was requested or earned since the current match began.
    bool HasShowRewardAdsThisTime() const { return m_showedRewardAdsThisTime; }
    void SetHasShowRewardAdsThisTime(bool value) { m_showedRewardAdsThisTime = value; }

    // Queues an action for the main thread, from any thread; queued actions run in the next
    // frame's drain, in order.
    static void ExecuteOnMainThread(std::function<void()> action);

    // Test switches: no rewarded or interstitial ad is ever ready; the panel's native request
    // succeeds at once without an ad.
    bool isTestNoFill = false;
    bool isTestNative = false;

    // A debug build whose ad networks were given no outcomes answers every show at once: a
    // rewarded video as watched, an interstitial as closed, nothing on screen.
    static bool TakesDebugShortcut();
    static const char* ErrorName(AdError error);

    // What the last interstitial request met, for the `ads` command.
    struct InterRequestNote {
        int64_t number = 0;
        std::string pacing;   // the pacing's reason, empty when it was not asked
        std::string outcome;  // "shown", "refused", "no ad ready", "another ad on screen"
    };
    const InterRequestNote& LastInterRequest() const { return m_lastInterRequest; }
    int32_t FreePassInter() const { return m_freePassInter; }
    const platform::DateTime& LastShowInter() const { return m_lastShowInter; }
    const AdsDisplayList& DisplayList(AdsType kind) const;
    bool IsShowingFullScreenAd() const { return m_bIsShowingRewardAds || m_interOnScreen; }
    bool NativeStarted() const;
    // The interstitial-and-rewarded network has loaded its first ad this run.
    bool HasLoadedAnAd() const { return m_loadedAnAd; }
    // The interstitial-and-rewarded network started (its settings were complete).
    bool NetworkStarted() const { return static_cast<bool>(IRONSRC_INTER_OBJ); }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Ironsrc_Init();
    void Ironsrc_LoadInter();
    platform::Routine LoadInterAfter(double seconds);
    void Ironsrc_ShowReward();
    void Ironsrc_ShowInter();
    void OnInterstitialReady();
    void OnInterstitialLoadFailed(const std::string& error);
    void OnRewardedAvailabilityChanged(bool available);
    void RunAfterLoadAdDone();
    void Admob_Init();
    void Admob_LoadNativeAd();
    platform::Routine NativeLoadAfter(double seconds);
    void OnNativeLoaded(const std::shared_ptr<platform::NativeAd>& ad);
    void OnNativeLoadFailed(const std::string& error);
    void Admob_ShowNativeAds();
    void _showRewardedVideoAds(RewardedCallback callback);
    // Every rewarded and interstitial outcome ends here; each answers only its own ad.
    void ShowVideoAdsDoneCallback(bool isSuccess, AdError error, bool isInter);
    void PauseForAd();
    AdsDisplayList& MutableList(AdsType kind);
    void AddAdsDisplayObj(AdsType kind, const std::shared_ptr<AdsDisplayObj>& obj);
    void RemoveAdsDisplayObj(AdsType kind, const std::shared_ptr<AdsDisplayObj>& obj);
    AdsPacingDecision Pacing(bool force, const std::string& thisGameLevel);
    void CallJavaFunc(const std::string& name, const std::vector<std::string>& args = {});

    std::shared_ptr<AdsDisplayObj> IRONSRC_INTER_OBJ, IRONSRC_REWARD_OBJ, IRONSRC_BANNER_OBJ;
    bool m_interLoading = false;
    std::function<void()> Ironsrc_AfterLoadAdDone;
    std::string ADMOB_APP_ID;
    std::string nativeAdsAppIds;
    std::shared_ptr<platform::NativeAd> Admob_unifiedNativeAd;
    std::shared_ptr<AdsDisplayObj> ADMOB_NATIVE_OBJ;
    RewardedCallback rewardAdsCallback;
    std::function<void()> intersialCallback;
    bool isFinishedRewardVideo = false;
    std::map<AdsNetwork, bool> m_ActiveAdsNetwork;
    std::unique_ptr<AdsDisplayList> m_RewardAdsList, m_InterAdsList, m_BannerAdsList, m_NativeAdsList;
    bool m_bIsShowingRewardAds = false;
    // An interstitial is on screen (shown, not yet closed or failed).
    bool m_interOnScreen = false;
    platform::DateTime m_lastShowInter = platform::DateTime::MinValue();
    bool m_showedRewardAdsThisTime = false;
    int32_t m_freePassInter = 0;
    std::function<void()> ReloadInter, ReloadRewardAds;
    // Failed loads wait longer each time, up to a minute; a load resets the wait.
    static constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 60;
    double m_interRetrySeconds = kFirstRetrySeconds;
    double m_nativeRetrySeconds = kFirstRetrySeconds;
    bool m_nativeRetryPending = false;
    InterRequestNote m_lastInterRequest;
    bool m_loadedAnAd = false;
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
