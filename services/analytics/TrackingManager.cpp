/*
 * Turns one game event into the separate reports that several analytics services take. A typical
 * method builds a progression text for game analytics by joining parts with "!", then passes the
 * same values to the social, cloud and engine services in the form each call needs. Back-ends
 * reached through Ins() are looked up at every call and skipped when there is none, so a report
 * still reaches the others. Ad reports read the current SDK, placement and item from the instance,
 * and match reports read the static mode and wave, so callers must set these before sending.
 * InitTracking comes before the reports.
 */
#include "services/analytics/TrackingManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "framework/data/BasicUserData.h"
#include "framework/data/LocalData.h"
#include "matches/cloud/FirebaseManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/FirebaseAnalyticsSdk.h"
#include "platform/services/GameAnalyticsSdk.h"
#include "services/analytics/AdjustTracking.h"
#include "services/analytics/AppsFlyerTracking.h"
#include "services/analytics/FBManager.h"

namespace gatehold {

using platform::AnalyticsParams;
using platform::GameAnalyticsSdk;
using platform::GAProgressionStatus;
using platform::Log;

namespace {
// The match context goes back to its start with the process.
const bool kContextReset = [] {
    // These statics belong to the class, not to an instance, so a new manager does not restore
    // them. The values here must stay equal to the initial ones in the class declaration.
    platform::Engine::RegisterReset([] {
        TrackingManager::mode = "Battle";
        TrackingManager::wave = 0;
        TrackingManager::chestDO = false;
    });
    // The returned value only gives the constant an initializer, which is what makes the
    // registration run during static initialization.
    return true;
}();

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can become.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Text(int32_t value) { return std::to_string(value); }

FirebaseManager* Firebase() { return FirebaseManager::Ins(); }
FBManager* Facebook() { return FBManager::Ins(); }
}  // namespace

// The "{}" format gives the shortest text that reads back as the same float, where std::to_string
// would pad 2.5 to "2.500000" and change the progression texts.
std::string TrackingManager::NumberText(float value) { return fmt::format("{}", value); }

// Gives 0 when there is no user data, so an ad report sent that early still goes out, under match
// 0.
int32_t TrackingManager::MatchNum() {
    auto* basic = BasicUserData::Ins();
    return basic ? basic->matchNum : 0;
}

// The comparison is exact and case-sensitive: "admob" gives 6, while "AdMob", an unset name or an
// unlisted network falls through to 78.
int TrackingManager::CurrentAdNetworkCode() const {
    if (m_currentAdSdk == "ironsrc") return 44;
    if (m_currentAdSdk == "admob") return 6;
    if (m_currentAdSdk == "facebook") return 27;
    if (m_currentAdSdk == "applovin") return 13;
    return 78;
}

// Adds up the frame times; SendNoFill puts the running total into its text.
void TrackingManager::Update() { time += platform::Time::deltaTime(); }

void TrackingManager::InitTracking() {
    // The SDK is initialized before the "game" progression is started, since that event already
    // goes through it. OnApplicationQuit closes the same progression with Complete, so both must
    // use the same name.
    GameAnalyticsSdk::Initialize();
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, "game");
    if (auto* fb = Facebook()) fb->Init();
    if (auto* appsFlyer = AppsFlyerTracking::Ins()) appsFlyer->InitSDK();
    if (auto* adjust = AdjustTracking::Ins()) adjust->InitSDK();
    platform::EngineAnalytics::CustomEvent(kStartEvent, {{kStartEventPackage, platform::Application::Identifier()}});
}

void TrackingManager::InitializeFirebase() {
    Log::Info("Enabling data collection.");
    platform::FirebaseAnalyticsSdk::SetAnalyticsCollectionEnabled(true);
    Log::Info("Set user properties.");
    platform::FirebaseAnalyticsSdk::SetUserProperty("store", "gplay");
    // The duration is in milliseconds: 30 * 60 * 1000 = 1,800,000, which is half an hour.
    platform::FirebaseAnalyticsSdk::SetSessionTimeoutDuration(30LL * 60 * 1000);
}

void TrackingManager::OnApplicationQuit() { GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Complete, "game"); }

// Takes the currency by value because it may be renamed before any report is built. Earning 100
// "Cash" at level 5 with item type "Ads" and id "Bonus" sends "5!Source!Ads!Bonus!Diamond!100",
// and the social event carries "diamond". The engine service gets the place and level joined in
// lower case, so "Shop" becomes "shop_5".
void TrackingManager::sendTrackingCurrencyEarn(std::string currency, float amount, const std::string& itemType,
                                               const std::string& itemId, int32_t level, const std::string& where) {
    if (currency == "Cash") currency = "Diamond";
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, Text(level) + "!Source!" + itemType + "!" + itemId +
                                                                          "!" + currency + "!" + NumberText(amount));
    if (auto* fb = Facebook())
        fb->LogAppEvent("Currency Earned", AnalyticsParams{{"name", Lower(currency)}, {"value", double{amount}}});
    if (auto* firebase = Firebase()) firebase->sendTrackingFirebaseCurrencyEarn(Lower(currency), amount);
    platform::EngineAnalytics::ItemAcquired(
        {"soft", Lower(where) + "_" + Text(level), amount, Lower(itemId), Lower(itemType), Text(level)});
}

// Mirrors the earning report with "Sink" in place of "Source": spending 2.5 "Gold" at level 7 on
// type "Upgrade", id "Tower" sends "7!Sink!Upgrade!Tower!Gold!2.5".
void TrackingManager::sendTrackingCurrencySpent(const std::string& currency, float amount, const std::string& itemType,
                                                const std::string& itemId, int32_t level, const std::string& where) {
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, Text(level) + "!Sink!" + itemType + "!" + itemId +
                                                                          "!" + currency + "!" + NumberText(amount));
    if (auto* fb = Facebook())
        fb->LogAppEvent("Currency Spent", AnalyticsParams{{"name", Lower(currency)}, {"value", double{amount}}});
    if (auto* firebase = Firebase()) firebase->sendTrackingFirebaseCurrencySpent(currency, amount);
    platform::EngineAnalytics::ItemSpent(
        {"soft", Lower(where) + "_" + Text(level), amount, Lower(itemId), Lower(itemType), Text(level)});
}

// Goes to game analytics alone, as a text such as "12!IAP!" followed by the package.
void TrackingManager::sendTrackingIAP(int32_t matchNum, const std::string& package) {
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, Text(matchNum) + "!IAP!" + package);
}

// The status is free text, sent unchanged to game analytics and searched for keywords to choose
// the cloud event.
void TrackingManager::sendTrackingMatchStatus(int32_t matchNum, const std::string& status) {
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, Text(matchNum) + "!" + mode + "!" + status);
    if (auto* fb = Facebook()) fb->LogAppEvent("fb_mobile_level_achieved", AnalyticsParams{{"fb_level", int64_t{matchNum}}});
    auto* firebase = Firebase();
    // Leaving here is possible only because the cloud service comes last; a report added below
    // this line would be lost whenever that service is absent.
    if (!firebase) return;
    // The search is a case-sensitive substring test and the first hit decides, so a status holding
    // both "Start" and "Win" counts as a start. A status with none of the three words is reported
    // as a failure, so a new kind of status needs its own branch.
    if (status.find("Start") != std::string::npos)
        firebase->sendTrackingFirebaseLevelStart("main", matchNum);
    else if (status.find("Complete") != std::string::npos || status.find("Win") != std::string::npos)
        firebase->sendTrackingFirebaseLevelComplete("main", matchNum);
    else
        firebase->sendTrackingFirebaseLevelFail("main", matchNum);
}

// Mode and wave are read at the moment of the call: match 12 in mode "Battle" at wave 3 sends
// "12!Mode!Battle!3".
void TrackingManager::sendTrackingMatchModeWave(int32_t matchNum) {
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, Text(matchNum) + "!Mode!" + mode + "!" + Text(wave));
    if (auto* fb = Facebook()) fb->LogAppEvent("fb_mobile_level_achieved", AnalyticsParams{{"fb_level", int64_t{matchNum}}});
}

// Built afresh for each event, so it reflects the ad set last; changing the SDK or placement
// between an ad and its report would credit the wrong one.
platform::AnalyticsParams TrackingManager::AdParams() const {
    return {{"ad_sdk", m_currentAdSdk}, {"placement", m_currentAdPlacement}};
}

void TrackingManager::sendTrackingAdsInter() {
    // An interstitial is also booked as earning 1 of a currency called "Inter", with the match
    // number in the level's place. This one call therefore already reaches the game-analytics,
    // social, cloud and engine services before the ad events below.
    sendTrackingCurrencyEarn("Inter", 1, "Ads", "Intersitial", MatchNum(), "");
    if (auto* fb = Facebook())
        fb->LogAppEvent("ad_shown_interstitial",
                        AdParams());
    if (auto* firebase = Firebase()) firebase->sendTrackingFirebaseInter(m_currentAdSdk, m_currentAdPlacement);
    if (auto* appsFlyer = AppsFlyerTracking::Ins()) appsFlyer->trackAdView("interstitial");
    platform::EngineAnalytics::AdComplete(false, CurrentAdNetworkCode(), m_currentAdPlacement);
}

// First half of a rewarded ad: the engine service gets AdStart here and AdComplete from
// sendTrackingAdsRewarded. The AppsFlyer view is counted only in this half, so one ad does not
// count as two views.
void TrackingManager::sendTrackingAdsRewardedShown() {
    if (auto* fb = Facebook())
        fb->LogAppEvent("rewarded_shown", AdParams());
    if (auto* firebase = Firebase())
        firebase->sendTrackingFirebaseRewardedShown(m_currentAdSdk, m_currentAdPlacement, m_currentAdItem);
    if (auto* appsFlyer = AppsFlyerTracking::Ins()) appsFlyer->trackAdView("rewarded");
    platform::EngineAnalytics::AdStart(true, CurrentAdNetworkCode(), m_currentAdPlacement);
}

// Second half, for the reward itself; it relies on the current SDK, placement and item still being
// those of the ad that was shown.
void TrackingManager::sendTrackingAdsRewarded() {
    if (auto* fb = Facebook())
        fb->LogAppEvent("rewarded_reward", AdParams());
    if (auto* firebase = Firebase())
        firebase->sendTrackingFirebaseRewarded(m_currentAdSdk, m_currentAdPlacement, m_currentAdItem);
    platform::EngineAnalytics::AdComplete(true, CurrentAdNetworkCode(), m_currentAdPlacement);
}

void TrackingManager::SendNoFill(const std::string& kind) {
    // Read once, so that the progression text, both event parameters and the log line agree on the
    // match.
    const int32_t matchNum = MatchNum();
    // With match 12, kind "Reward" and 37.5 seconds on the clock this gives
    // "12!No_Ads!Reward!37.5". The same text goes to the error log at the end.
    const std::string progression = Text(matchNum) + "!No_Ads!" + kind + "!" + NumberText(time);
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, progression);
    if (auto* fb = Facebook())
        fb->LogAppEvent("interstitial_no_fill", AnalyticsParams{{"ad_sdk", m_currentAdSdk},
                                                                {"placement", m_currentAdPlacement},
                                                                {"level", int64_t{matchNum}}});
    if (auto* firebase = Firebase())
        firebase->sendTrackingFirebase("interstitial_no_fill", FirebaseManager::Parameters{{"level", Text(matchNum)},
                                                                                           {"ad_sdk", m_currentAdSdk},
                                                                                           {"placement", m_currentAdPlacement}});
    Log::Error(progression);
}

void TrackingManager::sendTrackingAdsInterNoFill() { SendNoFill("Inter"); }
void TrackingManager::sendTrackingAdsRewardedNoFill() { SendNoFill("Reward"); }
void TrackingManager::sendTrackingAdsBannerNoFill() { SendNoFill("Banner"); }
void TrackingManager::sendTrackingAdsNativeNoFill() { SendNoFill("Native"); }

// A plain counter of 1 through sendTracking, which involves neither the current ad fields nor the
// engine service.
void TrackingManager::sendTrackingAdsRewardedNoInternet() { sendTracking("rewarded_no_internet", 1); }

void TrackingManager::sendTrackingAdsBanner() {
    // Banners and natives use the generic counter under their own event names; only the AppsFlyer
    // view is added by hand.
    sendTracking("banner_shown", 1);
    if (auto* appsFlyer = AppsFlyerTracking::Ins()) appsFlyer->trackAdView("banner");
}

void TrackingManager::sendTrackingAdsNative() {
    sendTracking("native_shown", 1);
    if (auto* appsFlyer = AppsFlyerTracking::Ins()) appsFlyer->trackAdView("native");
}

void TrackingManager::sendTrackingAdImpression(const std::string& sdkName, const std::string& medium,
                                               const std::string& source, const std::string& contentType,
                                               const std::string& content, const std::string& currency,
                                               const std::string& value) {
    // The value arrives as text and is passed on untouched, so its number format is the caller's,
    // not that of NumberText.
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, Text(MatchNum()) + "!Ads!" + medium + "!" + source +
                                                                          "!" + contentType + "!" + content + "!" +
                                                                          currency + "!" + value);
    if (auto* firebase = Firebase())
        firebase->sendTrackingAdImpression(sdkName, medium, source, contentType, content, currency, value);
}

// The common path for simple counters: one name and one whole number, given unchanged to three
// services.
void TrackingManager::sendTracking(const std::string& name, int32_t value) {
    GameAnalyticsSdk::NewDesignEvent(name, value);
    if (auto* fb = Facebook()) fb->LogAppEvent(name, value);
    if (auto* firebase = Firebase()) firebase->sendTrackingFirebase(name, value);
}

}  // namespace gatehold
