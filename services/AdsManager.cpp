/*
 * Runs interstitial, rewarded and native ads over two networks; the first ad loaded by one starts
 * the other, which serves native ads. A full-screen request passes its checks, stores the caller's
 * callback, raises an on-screen flag and reaches the network through a display object's ShowAds.
 * The network's closed or failed event ends in one completion method, which lowers the flag,
 * releases the pause and answers the caller. Failed loads are tried again after doubling waits.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "framework/boot/MainThreadDispatcher.h"
#include "matches/connectivity/InternetConnectionWatcher.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/WallClock.h"
#include "platform/engine/Routine.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/NativeAdNetwork.h"
#include "platform/services/NativeAdPlugin.h"
#include "platform/services/Network.h"
#include "services/ads/AdsDisplayObj.h"
#include "services/ads/AdsPacing.h"
#include "services/ads/GamePause.h"
#include "services/analytics/TrackingManager.h"
#include "services/config/ThirdPartyConfig.h"

namespace gatehold {

using platform::AdNetwork;
using platform::Log;
using platform::NativeAdNetwork;

namespace {

// Names the hold in GamePause; taking and releasing must use the same name, or the game stays
// paused.
constexpr const char* kAdHold = "full-screen ad";

void AdsTrace(const std::string& line) {
    if (platform::Trace::HasListeners()) platform::Trace::Emit("ads: " + line);
}

platform::DateTime UtcNow() { return platform::WallClock::Current()->UtcNow(); }

// Whole values print without decimals and others with two: 4 gives "4", 2.5 gives "2.50".
std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds == std::floor(seconds) ? "%.0f" : "%.2f", seconds);
    return text;
}

std::string Answer(bool success, AdsManager::AdError error) {
    return std::string("(") + (success ? "true" : "false") + ", " + AdsManager::ErrorName(error) + ")";
}

TrackingManager* Tracking() { return TrackingManager::Ins(); }

}  // namespace

// All four networks start enabled, but InitAds acts only on the entries for ADMOB and IRONSRC.
AdsManager::AdsManager()
    : m_ActiveAdsNetwork{{AdsNetwork::ENGINE_ADS, true}, {AdsNetwork::ADMOB, true}, {AdsNetwork::IRONSRC, true}, {AdsNetwork::APPLOVIN, true}},
      m_RewardAdsList(std::make_unique<AdsDisplayList>()),
      m_InterAdsList(std::make_unique<AdsDisplayList>()),
      m_BannerAdsList(std::make_unique<AdsDisplayList>()),
      m_NativeAdsList(std::make_unique<AdsDisplayList>()) {}

// Defined here, where AdsDisplayList is a complete type, as the unique_ptr members need for
// deleting their lists.
AdsManager::~AdsManager() = default;

const char* AdsManager::ErrorName(AdError error) {
    switch (error) {
        case AdError::SHOW_FAIL: return "SHOW_FAIL";
        case AdError::NO_INTERNET: return "NO_INTERNET";
        case AdError::SKIP_AD: return "SKIP_AD";
        case AdError::NO_FILL: return "NO_FILL";
        case AdError::NONE: return "NONE";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a new enumerator left out.
    return "NONE";
}

// True in a debug build whose ad network is not scripted. Both availability checks then pass once
// the network's display objects exist, and shows complete at once without calling the network.
bool AdsManager::TakesDebugShortcut() { return platform::Application::IsDebugBuild() && !AdNetwork::Scripted(); }

void AdsManager::ExecuteOnMainThread(std::function<void()> action) {
    if (!action) return;
    // Without a dispatcher the action is dropped, not run on the calling thread.
    if (auto* dispatcher = MainThreadDispatcher::Ins()) dispatcher->Enqueue(std::move(action));
}

const AdsDisplayList& AdsManager::DisplayList(AdsType kind) const {
    switch (kind) {
        case AdsType::BANNER: return *m_BannerAdsList;
        case AdsType::INTER: return *m_InterAdsList;
        case AdsType::REWARDED: return *m_RewardAdsList;
        case AdsType::NATIVE: return *m_NativeAdsList;
    }
    return *m_InterAdsList;
}

// Reuses the const lookup. Casting const away is legal because the constructor creates the lists
// as non-const objects.
AdsDisplayList& AdsManager::MutableList(AdsType kind) { return const_cast<AdsDisplayList&>(std::as_const(*this).DisplayList(kind)); }

// True once Admob_Init has passed its settings check; it does not mean that an ad has loaded.
bool AdsManager::NativeStarted() const { return static_cast<bool>(ADMOB_NATIVE_OBJ); }

// ---- start-up ----

void AdsManager::InitAds() {
    if (initialized) {
        Log::Warning("AdsManager: the ads are already started");
        return;
    }
    // Set before the network start, so a start that stops on a gap in the settings is not tried
    // again by a second call.
    initialized = true;
    // Prepared before Ironsrc_Init runs, because the first loaded ad uses this action up.
    if (m_ActiveAdsNetwork[AdsNetwork::ADMOB]) {
        platform::Ref<AdsManager> self(this);
        Ironsrc_AfterLoadAdDone = [self] {
            if (self) self->Admob_Init();
        };
    }
    if (m_ActiveAdsNetwork[AdsNetwork::IRONSRC]) {
        // The network refills rewarded video by itself.
        ReloadRewardAds = [] {};
        platform::Ref<AdsManager> self(this);
        ReloadInter = [self] {
            if (self) self->Ironsrc_LoadInter();
        };
        Ironsrc_Init();
    }
}

void AdsManager::Ironsrc_Init() {
    const ThirdPartyConfig* config = ThirdPartyConfig::Ins();
    std::string gap;
    if (!config) {
        gap = "the services settings (ThirdPartyConfig) did not load";
    } else if (auto gaps = config->adsConfig.Gaps(AdsNetwork::IRONSRC); !gaps.empty()) {
        // Only the first gap is reported, as "record.field: problem", or "record: problem" when it
        // names no field.
        gap = gaps.front().record + (gaps.front().field.empty() ? "" : "." + gaps.front().field) + ": " + gaps.front().problem;
    }
    if (!gap.empty()) {
        Log::Error("AdsManager: the interstitial-and-rewarded network is not started: " + gap);
        AdsTrace("interstitial-and-rewarded network not started: " + gap);
        return;
    }
    const AdsConfig& ads = config->adsConfig;
    // The lookups here are dereferenced without a null test; they rely on the gap check above
    // having returned early for an incomplete record.
    const AdsPlatformConfig& settings = ads.FindAdsNetworkConfig(AdsNetwork::IRONSRC)->android;
    const AdsActiveConfig row = *ads.interstitialActiveConfig.FindAdsNetworkConfig(AdsNetwork::IRONSRC);

    platform::Ref<AdsManager> self(this);
    // Wraps a reaction so that it runs only while the manager exists, since the network keeps
    // these listeners for itself. The reaction gets the manager first, then the event's arguments
    // as lvalues, so it cannot take them by rvalue reference.
    auto with = [self](auto reaction) {
        return [self, reaction](auto&&... args) {
            if (AdsManager* m = self.Get()) reaction(*m, args...);
        };
    };
    platform::AdNetworkListener events;
    events.interstitialReady = with([](AdsManager& m) { m.OnInterstitialReady(); });
    events.interstitialLoadFailed = with([](AdsManager& m, const std::string& error) { m.OnInterstitialLoadFailed(error); });
    // Both events ask again for the pause that Ironsrc_ShowInter has already taken, while
    // completion releases it once. Holds therefore have to go by name and not be counted.
    events.interstitialOpened = with([](AdsManager& m) { m.PauseForAd(); });
    events.interstitialShowSucceeded = with([](AdsManager& m) { m.PauseForAd(); });
    events.interstitialShowFailed = with([](AdsManager& m, const std::string& error) {
        Log::Info("AdsManager: interstitial show failed: " + error);
        m.ShowVideoAdsDoneCallback(false, AdError::SHOW_FAIL, true);
    });
    events.interstitialClosed = with([](AdsManager& m) {
        // The caller is answered first, then the next interstitial is scheduled to replace the one
        // just used.
        m.ShowVideoAdsDoneCallback(true, AdError::NONE, true);
        m.Ironsrc_LoadInter();
    });
    events.rewardedOpened = with([](AdsManager& m) { m.PauseForAd(); });
    events.rewardedStarted = with([](AdsManager& m) { m.PauseForAd(); });
    events.rewardedAvailabilityChanged = with([](AdsManager& m, bool available) { m.OnRewardedAvailabilityChanged(available); });
    // Only notes that the reward was earned; the caller is answered when the video closes. A video
    // closed without this event answers false with NONE.
    events.rewardedRewarded = with([](AdsManager& m, const std::string&) { m.isFinishedRewardVideo = true; });
    events.rewardedEnded = [] { Log::Info("AdsManager: rewarded video ended"); };
    events.rewardedClosed = with([](AdsManager& m) { m.ShowVideoAdsDoneCallback(m.isFinishedRewardVideo, AdError::NONE, false); });
    events.rewardedShowFailed = with([](AdsManager& m, const std::string& error) {
        Log::Info("AdsManager: rewarded video show failed: " + error);
        m.ShowVideoAdsDoneCallback(false, AdError::SHOW_FAIL, false);
    });
    AdNetwork::Init(settings.sdkKey, {AdNetwork::kRewardedUnit, AdNetwork::kInterstitialUnit, AdNetwork::kBannerUnit}, std::move(events));

    // Each display object gets its own AdsNetworkObj made from the row, so the last-shown times of
    // interstitial and rewarded ads stay apart. isLoaded is true from the start because real
    // readiness is asked of AdNetwork at request time.
    auto build = [&row](const std::vector<AdTypeConfig>& placements) {
        auto obj = std::make_shared<AdsDisplayObj>(std::make_shared<AdsNetworkObj>(row), placements, 0);
        obj->isLoaded = true;
        return obj;
    };
    IRONSRC_INTER_OBJ = build(settings.interstitials);
    IRONSRC_INTER_OBJ->ShowAds = [self] {
        if (self) self->Ironsrc_ShowInter();
    };
    AddAdsDisplayObj(AdsType::INTER, IRONSRC_INTER_OBJ);
    IRONSRC_REWARD_OBJ = build(settings.rewards);
    IRONSRC_REWARD_OBJ->ShowAds = [self] {
        if (self) self->Ironsrc_ShowReward();
    };
    AddAdsDisplayObj(AdsType::REWARDED, IRONSRC_REWARD_OBJ);
    // Banners are never loaded nor shown.
    IRONSRC_BANNER_OBJ = build(settings.banners);
    AddAdsDisplayObj(AdsType::BANNER, IRONSRC_BANNER_OBJ);
    Log::Info("AdsManager: the interstitial-and-rewarded network started");
    AdsTrace("interstitial-and-rewarded network started: interstitial " + IRONSRC_INTER_OBJ->Placement() + ", rewarded " +
             IRONSRC_REWARD_OBJ->Placement() + ", banner " + IRONSRC_BANNER_OBJ->Placement());
    Ironsrc_LoadInter();
}

// ---- interstitial loading ----

void AdsManager::Ironsrc_LoadInter() {
    // The flag marks a load waiting in LoadInterAfter. A second request in that time is dropped,
    // as the waiting one serves both.
    if (m_interLoading || !IRONSRC_INTER_OBJ) return;
    m_interLoading = true;
    StartRoutine(LoadInterAfter(kFirstRetrySeconds));
}

platform::Routine AdsManager::LoadInterAfter(double seconds) {
    co_await platform::WaitSecondsRealtime(seconds);
    // Cleared before the network is asked, so that a failure, even one reported inside the call,
    // can schedule the next try.
    m_interLoading = false;
    AdsTrace("interstitial load asked");
    AdNetwork::LoadInterstitial();
}

void AdsManager::OnInterstitialReady() {
    // A success resets the wait, so the next failure starts again from the shortest one.
    m_interRetrySeconds = kFirstRetrySeconds;
    AdsTrace("interstitial loaded");
    RunAfterLoadAdDone();
}

void AdsManager::OnInterstitialLoadFailed(const std::string& error) {
    Log::Info("AdsManager: interstitial load failed: " + error);
    // A failure that arrives while a load is already waiting neither starts another nor lengthens
    // the wait.
    if (m_interLoading || !IRONSRC_INTER_OBJ) return;
    // The current wait is used and the next one doubled: with a first wait of w, failures in a row
    // wait w, 2w, 4w and so on, up to kLongestRetrySeconds.
    const double wait = m_interRetrySeconds;
    m_interRetrySeconds = std::min(m_interRetrySeconds * 2, kLongestRetrySeconds);
    AdsTrace("interstitial load failed (" + error + "), next try in " + SecondsText(wait) + " s");
    m_interLoading = true;
    StartRoutine(LoadInterAfter(wait));
}

void AdsManager::OnRewardedAvailabilityChanged(bool available) {
    AdsTrace(std::string("rewarded video ") + (available ? "available" : "unavailable"));
    // A ready video counts as a loaded ad too, so whichever kind is ready first starts the native
    // network.
    if (available) RunAfterLoadAdDone();
}

void AdsManager::RunAfterLoadAdDone() {
    m_loadedAnAd = true;
    // Cleared before it runs: the native start happens once.
    auto action = std::move(Ironsrc_AfterLoadAdDone);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    Ironsrc_AfterLoadAdDone = nullptr;
    if (action) action();
}

// ---- rewarded ----

bool AdsManager::IsRewardAdAvailable() const {
    // The no-fill test switch is read before the debug shortcut, so an empty network can be tried
    // out in a debug build as well.
    if (isTestNoFill || !IRONSRC_REWARD_OBJ) return false;
    if (TakesDebugShortcut()) return true;
    return AdNetwork::IsRewardedVideoAvailable();
}

void AdsManager::ShowRewardedAds(RewardedCallback callback) {
    // An empty callback becomes one that does nothing, so the early answers below can call it
    // without a test.
    if (!callback) callback = [](bool, AdError) {};
    AdsTrace("rewarded requested");
    TrackingManager* tracking = Tracking();
    if (IsShowingFullScreenAd()) {
        // One full-screen ad at a time: this request is answered now, the one on screen later.
        Log::Warning("AdsManager: a full-screen ad is already showing; this rewarded request fails");
        m_showedRewardAdsThisTime = true;
        AdsTrace("rewarded answered " + Answer(false, AdError::SHOW_FAIL) + ": another ad is on screen");
        callback(false, AdError::SHOW_FAIL);
        return;
    }
    bool online = platform::Network::IsReachable();
    // The lambda writes to a local by reference, so the watcher has to call it before
    // CheckInternetNoPing returns. Without a watcher the plain reachability result stands.
    if (auto* watcher = InternetConnectionWatcher::Ins()) watcher->CheckInternetNoPing([&online](bool state) { online = state; });
    if (!online) {
        if (tracking) tracking->sendTrackingAdsRewardedNoInternet();
        AdsTrace("rewarded answered " + Answer(false, AdError::NO_INTERNET) + ": offline");
        callback(false, AdError::NO_INTERNET);
        return;
    }
    // Checked after the connection, so an offline player gets NO_INTERNET and not NO_FILL.
    if (!IsRewardAdAvailable()) {
        if (tracking) tracking->sendTrackingAdsRewardedNoFill();
        AdsTrace("rewarded answered " + Answer(false, AdError::NO_FILL) + ": no video ready");
        callback(false, AdError::NO_FILL);
        return;
    }
    // Handed to the pacing check for interstitials. It is set before the show, so it stays set
    // even if the video then fails to show.
    m_showedRewardAdsThisTime = true;
    _showRewardedVideoAds(std::move(callback));
}

void AdsManager::_showRewardedVideoAds(RewardedCallback callback) {
    TrackingManager* tracking = Tracking();
    // ShowRewardedAds has already ruled this out through IsRewardAdAvailable; the test covers a
    // call from elsewhere.
    if (!IRONSRC_REWARD_OBJ) {
        if (tracking) tracking->sendTrackingAdsRewardedNoFill();
        AdsTrace("rewarded answered " + Answer(false, AdError::NO_FILL) + ": the network is not started");
        callback(false, AdError::NO_FILL);
        return;
    }
    // All three are set before ShowAds, because a debug build completes inside that call. With the
    // flag still down, the completion would be ignored and the caller never answered.
    rewardAdsCallback = std::move(callback);
    isFinishedRewardVideo = false;
    m_bIsShowingRewardAds = true;
    IRONSRC_REWARD_OBJ->ShowAds();
}

void AdsManager::Ironsrc_ShowReward() {
    IRONSRC_REWARD_OBJ->adsNetworkObj->lastShown = UtcNow();
    TrackingManager* tracking = Tracking();
    if (tracking) tracking->SetCurrentAdSdk("ironsrc");
    // The show is reported under the network's enum name before the network answers, so that
    // the reward, which follows, carries the same name.
    if (tracking) {
        tracking->SetCurrentAdSdk("IRONSRC");
        tracking->sendTrackingAdsRewardedShown();
    }
    const std::string placement = IRONSRC_REWARD_OBJ->Placement();
    if (TakesDebugShortcut()) {
        AdsTrace("rewarded shown (placement " + placement + "), answered at once in a debug build");
        isFinishedRewardVideo = true;
        ShowVideoAdsDoneCallback(true, AdError::NONE, false);
        return;
    }
    AdsTrace("rewarded shown (placement " + placement + ")");
    // Taken before the network call, so the game is held without waiting for the opened event. It
    // works only because the on-screen flag is already up.
    PauseForAd();
    AdNetwork::ShowRewardedVideo(placement);
}

// ---- interstitial ----

bool AdsManager::IsInterAdAvailable() const {
    if (isTestNoFill || !IRONSRC_INTER_OBJ) return false;
    if (TakesDebugShortcut()) return true;
    return AdNetwork::IsInterstitialReady();
}

// CanShowInter and ShowInterstitial both decide here, with the pacing values read afresh on each
// call. ShowInterstitial passes "0" as the level, so its decision can differ from a CanShowInter
// call that names another level.
AdsPacingDecision AdsManager::Pacing(bool force, const std::string& thisGameLevel) {
    return AdsPacing::Check(force, thisGameLevel, AdsPacingValues::Read(), m_lastShowInter, UtcNow(), m_showedRewardAdsThisTime,
                            m_freePassInter);
}

bool AdsManager::CanShowInter(bool force, const std::string& thisGameLevel) { return Pacing(force, thisGameLevel).allowed; }

// The callback, if given, runs on each path: at once when another ad is up, the pacing refuses or
// no ad is ready, and otherwise when the ad closes or fails to show.
void AdsManager::ShowInterstitial(bool force, std::function<void()> callback) {
    // The record of the latest request. Its outcome is written before the callback runs, because a
    // callback that requests another interstitial overwrites the record.
    InterRequestNote& note = m_lastInterRequest;
    note = InterRequestNote{note.number + 1, "", ""};
    AdsTrace(std::string("interstitial requested") + (force ? " (forced)" : ""));
    if (IsShowingFullScreenAd()) {
        // Nothing is shown over another ad, and the one on screen keeps its own completion.
        note.outcome = "another ad on screen";
        AdsTrace("interstitial completed without an ad: another ad is on screen");
        if (callback) callback();
        return;
    }
    const AdsPacingDecision decision = Pacing(force, "0");
    note.pacing = decision.reason;
    TrackingManager* tracking = Tracking();
    if (!decision.allowed) {
        // A refusal raises the skip counter and moves the last-show time to now, so the pacing
        // measures from the latest refused request as well as from the latest ad.
        ++m_freePassInter;
        Log::Info("AdsManager: interstitial refused by the pacing: " + decision.reason);
        m_lastShowInter = UtcNow();
        note.outcome = "refused";
        AdsTrace("interstitial refused by the pacing (" + decision.reason + "), skip counter " + std::to_string(m_freePassInter));
        if (callback) callback();
        return;
    }
    if (IsInterAdAvailable()) {
        // The callback and the flag are set before ShowAds for the same reason as with rewarded
        // video: a debug build completes inside that call.
        intersialCallback = std::move(callback);
        m_interOnScreen = true;
        note.outcome = "shown";
        if (tracking) tracking->sendTrackingAdsInter();
        m_lastShowInter = UtcNow();
        IRONSRC_INTER_OBJ->ShowAds();
        return;
    }
    ++m_freePassInter;
    m_lastShowInter = UtcNow();
    note.outcome = "no ad ready";
    AdsTrace("interstitial completed without an ad: none ready, skip counter " + std::to_string(m_freePassInter));
    // The caller goes on first; the no-fill report and the reload follow. InitAds sets ReloadInter
    // only when the interstitial network is enabled, hence the test.
    if (callback) callback();
    if (tracking) tracking->sendTrackingAdsInterNoFill();
    if (ReloadInter) ReloadInter();
}

void AdsManager::Ironsrc_ShowInter() {
    IRONSRC_INTER_OBJ->adsNetworkObj->lastShown = UtcNow();
    if (TrackingManager* tracking = Tracking()) tracking->SetCurrentAdSdk("ironsrc");
    const std::string placement = IRONSRC_INTER_OBJ->Placement();
    if (TakesDebugShortcut()) {
        AdsTrace("interstitial shown (placement " + placement + "), closed at once in a debug build");
        // Here the caller's callback runs before ShowInterstitial returns, so callers cannot count
        // on a delay.
        ShowVideoAdsDoneCallback(true, AdError::NONE, true);
        Ironsrc_LoadInter();
        return;
    }
    AdsTrace("interstitial shown (placement " + placement + ")");
    PauseForAd();
    AdNetwork::ShowInterstitial(placement);
}

// ---- completion and pause ----

void AdsManager::PauseForAd() {
    // An event of an ad that is no longer open must not pause a game nobody will resume.
    if (IsShowingFullScreenAd()) GamePause::Take(kAdHold, GamePause::kTime | GamePause::kSound);
}

// The single end of both full-screen kinds. The on-screen flag of the kind marks an open request:
// the first completion lowers it, and a repeated event for the same ad finds it down and is
// ignored.
void AdsManager::ShowVideoAdsDoneCallback(bool isSuccess, AdError error, bool isInter) {
    if (isInter ? !m_interOnScreen : !m_bIsShowingRewardAds) {
        // A late or repeated event of an ad that was already answered.
        Log::Info(std::string("AdsManager: a ") + (isInter ? "interstitial" : "rewarded") + " completion without an open request is ignored");
        return;
    }
    Log::Info(std::string("AdsManager: ") + (isInter ? "interstitial" : "rewarded") + " done, success " + (isSuccess ? "true" : "false") +
              ", " + ErrorName(error));
    // Released before the callback runs, so the caller's code no longer runs under the ad's hold.
    GamePause::Release(kAdHold);
    if (isInter) {
        m_interOnScreen = false;
        // Replaces the time stamped at the request, so the pacing interval counts from the end of
        // the ad and not from its start.
        m_lastShowInter = UtcNow();
        // The flag is down and the callback moved out before it runs, so the callback may request
        // another ad without being refused or having its new callback wiped.
        auto callback = std::move(intersialCallback);
        intersialCallback = nullptr;
        AdsTrace(std::string("interstitial ") + (error == AdError::SHOW_FAIL ? "failed to show" : "closed"));
        if (callback) callback();
        return;
    }
    // An earned reward outweighs the event's own result: if the video reports a show failure after
    // the reward event, the caller gets true together with SHOW_FAIL. Callers should therefore
    // judge by the bool and not by the error.
    const bool success = isSuccess || isFinishedRewardVideo;
    m_bIsShowingRewardAds = false;
    isFinishedRewardVideo = false;
    auto callback = std::move(rewardAdsCallback);
    rewardAdsCallback = nullptr;
    if (success) {
        if (TrackingManager* tracking = Tracking()) tracking->sendTrackingAdsRewarded();
        m_showedRewardAdsThisTime = true;
    }
    AdsTrace("rewarded answered " + Answer(success, error));
    if (callback) callback(success, error);
}

// ---- native ----

void AdsManager::Admob_Init() {
    const ThirdPartyConfig* config = ThirdPartyConfig::Ins();
    std::string gap;
    if (!config) {
        gap = "the services settings (ThirdPartyConfig) did not load";
    } else if (auto gaps = config->adsConfig.Gaps(AdsNetwork::ADMOB); !gaps.empty()) {
        gap = gaps.front().record + (gaps.front().field.empty() ? "" : "." + gaps.front().field) + ": " + gaps.front().problem;
    }
    // On a gap the display object is never created, so NativeStarted stays false and ShowNativeAds
    // answers its callback with false.
    if (!gap.empty()) {
        Log::Error("AdsManager: the native network is not started: " + gap);
        AdsTrace("native network not started: " + gap);
        return;
    }
    const AdsConfig& ads = config->adsConfig;
    const AdsPlatformConfig& settings = ads.FindAdsNetworkConfig(AdsNetwork::ADMOB)->android;
    NativeAdNetwork::Initialize(settings.sdkKey);
    ADMOB_NATIVE_OBJ = std::make_shared<AdsDisplayObj>(
        std::make_shared<AdsNetworkObj>(*ads.nativeActiveConfig.FindAdsNetworkConfig(AdsNetwork::ADMOB)), settings.natives, 0);
    // Unlike the full-screen objects, this one starts as not loaded; OnNativeLoaded sets the flag
    // and each show clears it.
    ADMOB_NATIVE_OBJ->isLoaded = false;
    platform::Ref<AdsManager> self(this);
    ADMOB_NATIVE_OBJ->ShowAds = [self] {
        if (self) self->Admob_ShowNativeAds();
    };
    AddAdsDisplayObj(AdsType::NATIVE, ADMOB_NATIVE_OBJ);
    ADMOB_APP_ID = settings.sdkKey;
    // Reading the first entry needs a non-empty list, which again rests on the gap check above.
    nativeAdsAppIds = settings.natives.front().placement;
    AdsTrace("native network started: unit " + nativeAdsAppIds);
    Admob_LoadNativeAd();
    // The plug-in gets the same app id and unit as the loader. The two are driven separately:
    // loads go through NativeAdNetwork, the plug-in's commands through CallJavaFunc.
    CallJavaFunc("InitNativeAds", {ADMOB_APP_ID, nativeAdsAppIds});
}

void AdsManager::Admob_LoadNativeAd() {
    // While a retry is waiting, other load requests are dropped; NativeLoadAfter makes the load
    // itself when its time comes.
    if (!ADMOB_NATIVE_OBJ || m_nativeRetryPending) return;
    platform::Ref<AdsManager> self(this);
    // The loader answers on an SDK thread: both answers go to the main thread first.
    auto loaded = MainThreadDispatcher::Relay<std::shared_ptr<platform::NativeAd>>([self](const std::shared_ptr<platform::NativeAd>& ad) {
        if (self) self->OnNativeLoaded(ad);
    });
    auto failed = MainThreadDispatcher::Relay<std::string>([self](const std::string& error) {
        if (self) self->OnNativeLoadFailed(error);
    });
    AdsTrace("native ad load asked");
    NativeAdNetwork::LoadAd(ADMOB_NATIVE_OBJ->Placement(), std::move(loaded), std::move(failed));
}

void AdsManager::OnNativeLoaded(const std::shared_ptr<platform::NativeAd>& ad) {
    // Replaces the ad before it, which until now was still the one handed out.
    Admob_unifiedNativeAd = ad;
    m_nativeRetrySeconds = kFirstRetrySeconds;
    if (ADMOB_NATIVE_OBJ) ADMOB_NATIVE_OBJ->isLoaded = true;
    Log::Info("AdsManager: native ad loaded through " + (ad ? ad->adapterClassName : std::string("?")));
    AdsTrace("native ad loaded");
}

void AdsManager::OnNativeLoadFailed(const std::string& error) {
    Log::Info("AdsManager: native ad failed to load: " + error);
    // One retry at a time: a further failure during the wait neither adds a routine nor doubles
    // the wait again.
    if (m_nativeRetryPending) return;
    const double wait = m_nativeRetrySeconds;
    m_nativeRetrySeconds = std::min(m_nativeRetrySeconds * 2, kLongestRetrySeconds);
    AdsTrace("native ad load failed (" + error + "), next try in " + SecondsText(wait) + " s");
    m_nativeRetryPending = true;
    StartRoutine(NativeLoadAfter(wait));
}

platform::Routine AdsManager::NativeLoadAfter(double seconds) {
    co_await platform::WaitSecondsRealtime(seconds);
    // Cleared first, or Admob_LoadNativeAd would see a pending retry and return without loading.
    m_nativeRetryPending = false;
    Admob_LoadNativeAd();
}

void AdsManager::ShowNativeAds(NativeCallback callback) {
    TrackingManager* tracking = Tracking();
    // The test switch answers success with a null ad, so a panel can be tried out without the
    // network.
    if (isTestNative) {
        if (callback) callback(true, nullptr);
        if (tracking) tracking->sendTrackingAdsNative();
        return;
    }
    if (!ADMOB_NATIVE_OBJ) {
        if (callback) callback(false, nullptr);
        if (tracking) tracking->sendTrackingAdsNativeNoFill();
        return;
    }
    // ShowAds takes no arguments, so the callback is parked on the display object;
    // Admob_ShowNativeAds takes it back within the same call.
    ADMOB_NATIVE_OBJ->ShowAdsCallback = std::move(callback);
    ADMOB_NATIVE_OBJ->ShowAds();
    if (tracking) tracking->sendTrackingAdsNative();
}

void AdsManager::Admob_ShowNativeAds() {
    ADMOB_NATIVE_OBJ->adsNetworkObj->lastShown = UtcNow();
    auto callback = std::move(ADMOB_NATIVE_OBJ->ShowAdsCallback);
    ADMOB_NATIVE_OBJ->ShowAdsCallback = nullptr;
    AdsTrace(std::string("native ad handed to the panel") + (Admob_unifiedNativeAd ? "" : " (none loaded yet)"));
    // The true means that the native network is started, not that an ad exists: before the first
    // load the pointer is null, so the receiver must test it.
    if (callback) callback(true, Admob_unifiedNativeAd);
    // Asks for a fresh ad after each show. The one handed out stays in Admob_unifiedNativeAd until
    // the next load succeeds, so a second show before then hands out the same ad.
    ADMOB_NATIVE_OBJ->isLoaded = false;
    Admob_LoadNativeAd();
}

void AdsManager::CallJavaFunc(const std::string& name, const std::vector<std::string>& args) {
    std::string shown;
    // The joined text is only for the trace; the plug-in gets the arguments as a list.
    for (const std::string& arg : args) shown += (shown.empty() ? "" : ", ") + arg;
    AdsTrace("plug-in " + name + "(" + shown + ")");
    platform::NativeAdPlugin::CallJavaFunc(name, args);
}

void AdsManager::LoadNativeAds() { CallJavaFunc("LoadNativeAds"); }
// Commands the plug-in and uses neither the loaded ad nor a callback, unlike the overload that
// takes a NativeCallback.
void AdsManager::ShowNativeAds() { CallJavaFunc("ShowAdMobNative"); }
void AdsManager::HideNativeAds() { CallJavaFunc("HideAdMobNative"); }

// ---- display lists ----

void AdsManager::AddAdsDisplayObj(AdsType kind, const std::shared_ptr<AdsDisplayObj>& obj) {
    // An exception from the list is logged and goes no further, so a failed entry does not stop
    // the start-up that is adding it.
    try {
        std::string note;
        const bool added = MutableList(kind).Add(obj, UtcNow(), note);
        Log::Info(std::string("AdsManager: display object ") + (obj ? obj->ToString() : "none") + (added ? ": " : " not added: ") + note);
    } catch (const std::exception& e) {
        Log::Error(std::string("AdsManager: adding a display object failed: ") + e.what());
    }
}

void AdsManager::RemoveAdsDisplayObj(AdsType kind, const std::shared_ptr<AdsDisplayObj>& obj) {
    try {
        // An object that is not listed, or a null one, is only logged.
        const bool removed = MutableList(kind).Remove(obj);
        Log::Info(std::string("AdsManager: display object ") + (obj ? obj->ToString() : "none") + (removed ? " removed" : " was not listed"));
    } catch (const std::exception& e) {
        Log::Error(std::string("AdsManager: removing a display object failed: ") + e.what());
    }
}

// ---- engine hooks ----

void AdsManager::Update() { AdNetwork::Update(); }

void AdsManager::OnApplicationPause(bool paused) { AdNetwork::OnApplicationPause(paused); }

}  // namespace gatehold
