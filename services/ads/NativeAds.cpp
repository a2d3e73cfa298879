/*
 * Puts conditions in front of the ads manager's interstitial and native calls: a remote switch,
 * the remove-ads property and, for interstitials, the matches played. Each check reads the remote
 * text afresh through GetGameConfig, so two checks in a row may differ. thisGameConfig carries the
 * last accepted switches between reads, and nativeShown_ lets a hide go through after the
 * conditions have changed.
 */
#include "services/ads/NativeAds.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/data/UserProperty.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "services/AdsManager.h"
#include "services/config/RemoteConfigManager.h"

namespace gatehold {
namespace {

// Told before the manager is looked up, so the hook hears the call even when there is no manager.
void Forwarded(const char* call) {
    if (NativeAds::forwarded) NativeAds::forwarded(call);
}

AdsManager* Ads() { return AdsManager::Ins(); }

// A switch the text sets to true or false replaces the record's; any other value is a content
// fault, told once per read, that keeps the record's value.
void Merge(const nlohmann::json& object, const char* key, bool& field) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_boolean()) {
        field = it->get<bool>();
        return;
    }
    platform::Log::Warning(std::string("NativeAds: \"game_config\" gives ") + key + " as " + it->dump() +
                           ", not true or false; it stays " + (field ? "true" : "false"));
}

}  // namespace

NativeAds::RemoteGameConfig NativeAds::thisGameConfig;

// The switches and the shown ad belong to one run.
const bool NativeAds::kResetRegistered = [] {
    // Runs once, while this constant is initialised. The reset also clears the forwarded hook,
    // which has to be set again afterwards.
    platform::Engine::RegisterReset([] {
        thisGameConfig = RemoteGameConfig{};
        nativeShown_ = false;
        forwarded = nullptr;
    });
    return true;
}();

// Merges into the kept switches instead of starting from defaults. After a text with ENABLE_INTER
// false, a later "{}" leaves it false until the engine reset.
const NativeAds::RemoteGameConfig& NativeAds::GetGameConfig() {
    std::string text;
    try {
        text = RemoteConfigManager::GetConfig(RemoteConfigManager::GAME_CONFIG);
    } catch (const std::out_of_range&) {
        return thisGameConfig;
    }
    // No stored value reads as the built-in "{}".
    if (text.empty()) return thisGameConfig;
    // Parsing with exceptions off yields a discarded value for malformed text, which is no object
    // either, so the check below covers both cases.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        platform::Log::Warning("NativeAds: \"game_config\" is no JSON object; the switches stay as they were");
        return thisGameConfig;
    }
    Merge(parsed, "ENABLE_INTER", thisGameConfig.ENABLE_INTER);
    Merge(parsed, "ENABLE_NATIVE", thisGameConfig.ENABLE_NATIVE);
    return thisGameConfig;
}

bool NativeAds::ShouldShowInter() {
    if (!GetGameConfig().ENABLE_INTER) return false;
    if (UserProperty::RemoveAds().AsInt() != 0) return false;
    // Widened before adding, so that the sum cannot overflow 32 bits. One win and no loss gives 1
    // and is refused; one of each gives 2 and passes.
    const int64_t played = static_cast<int64_t>(UserProperty::WinCount().AsInt()) + UserProperty::LoseCount().AsInt();
    return played > 1;
}

bool NativeAds::ShouldShowNative() {
    return GetGameConfig().ENABLE_NATIVE && UserProperty::RemoveAds().AsInt() == 0;
}

void NativeAds::CheckAndShowInter() {
    if (!ShouldShowInter()) return;
    Forwarded("ShowInterstitial");
    if (AdsManager* ads = Ads()) ads->ShowInterstitial(false);
}

void NativeAds::CheckAndLoadNativeBig(const Callback& callback) {
    if (ShouldShowNative()) {
        Forwarded("LoadNativeAds");
        if (AdsManager* ads = Ads()) ads->LoadNativeAds();
    }
    // Checked anew, and it tells whether native ads are permitted now, not whether one was loaded.
    if (callback) callback(ShouldShowNative());
}

void NativeAds::CheckAndShowNativeBig(const Callback& callback) {
    if (ShouldShowNative()) {
        Forwarded("ShowNativeAds");
        if (AdsManager* ads = Ads()) ads->ShowNativeAds();
        // Notes that a show was requested, so CheckAndHideNativeBig will act even if the
        // conditions no longer hold.
        nativeShown_ = true;
    }
    if (callback) callback(ShouldShowNative());
}

void NativeAds::CheckAndHideNativeBig(const Callback& callback) {
    // A shown ad must not outlive its dialog because a switch turned off while it was up.
    if (ShouldShowNative() || nativeShown_) {
        Forwarded("HideNativeAds");
        if (AdsManager* ads = Ads()) ads->HideNativeAds();
        // Without this, every later hide would be forwarded even with native ads switched off.
        nativeShown_ = false;
    }
    if (callback) callback(ShouldShowNative());
}

void NativeAds::ResetAdsCounterOnNewMatch() {
    if (AdsManager* ads = Ads()) ads->SetHasShowRewardAdsThisTime(false);
}

}  // namespace gatehold
