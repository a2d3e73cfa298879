#include "services/AdsManager.h"

#include "matches/connectivity/InternetConnectionWatcher.h"
#include "platform/Log.h"
#include "platform/services/RewardedVideo.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {

using platform::RewardedVideo;
using platform::RewardedVideoOutcome;

bool AdsManager::IsRewardAdAvailable() const { return initialized && RewardedVideo::IsAvailable(); }

void AdsManager::ShowRewardedAds(RewardedCallback callback) {
    if (!callback) callback = [](bool, AdError) {};
    if (m_bIsShowingRewardAds) {
        platform::Log::Warning("AdsManager: a rewarded video is already showing; this request is dropped");
        return;
    }
    // The reachability check answers before it returns.
    bool online = false;
    if (auto* watcher = InternetConnectionWatcher::Ins()) watcher->CheckInternetNoPing([&online](bool state) { online = state; });
    TrackingManager* tracking = TrackingManager::Ins();
    if (!online) {
        if (tracking) tracking->sendTrackingAdsRewardedNoInternet();
        callback(false, AdError::NO_INTERNET);
        return;
    }
    if (!IsRewardAdAvailable()) {
        if (tracking) tracking->sendTrackingAdsRewardedNoFill();
        callback(false, AdError::NO_FILL);
        return;
    }
    m_bIsShowingRewardAds = true;
    if (tracking) {
        tracking->SetCurrentAdSdk("ironsrc");
        tracking->sendTrackingAdsRewardedShown();
    }
    RewardedVideoOutcome outcome = RewardedVideoOutcome::ShowFailed;
    RewardedVideo::Show([&outcome](RewardedVideoOutcome ended) { outcome = ended; });
    m_bIsShowingRewardAds = false;
    const bool rewarded = outcome == RewardedVideoOutcome::Rewarded;
    if (rewarded && tracking) tracking->sendTrackingAdsRewarded();
    callback(rewarded, outcome == RewardedVideoOutcome::ShowFailed ? AdError::SHOW_FAIL : AdError::NONE);
}

// Filled in with the interstitial network.
void AdsManager::ShowInterstitial(bool /*force*/, std::function<void()> callback) {
    if (callback) callback();
}
bool AdsManager::IsInterAdAvailable() const { return false; }
bool AdsManager::CanShowInter(bool force, const std::string& /*thisGameLevel*/) { return force; }
void AdsManager::LoadNativeAds() {}
void AdsManager::ShowNativeAds() {}
void AdsManager::HideNativeAds() {}

}  // namespace gatehold
