#pragma once
// The gate in front of the ads service: remote switches ("game_config"), the player's ad removal
// and match count decide whether end-of-match interstitials and native ads run.
#include <functional>
#include <string>

#include "framework/boot/SingletonMono.h"

namespace gatehold {

class NativeAds : public SingletonMono<NativeAds> {
    GATEHOLD_TYPE(NativeAds)
public:
    struct RemoteGameConfig {
        bool ENABLE_INTER = false;
        bool ENABLE_NATIVE = false;
    };
    using Callback = std::function<void(bool)>;

    // Merges "game_config" into the record and returns it: a switch the text names replaces the
    // record's, one it leaves out keeps its value, and a text that is no JSON object changes
    // nothing.
    static const RemoteGameConfig& GetGameConfig();
    // ENABLE_INTER, no ad removal, and more than one match won or lost.
    static bool ShouldShowInter();
    // ENABLE_NATIVE and no ad removal.
    static bool ShouldShowNative();
    static void CheckAndShowInter();
    // Each forwards to the ads service when native ads may run, then answers the callback
    // (when given) with a fresh ShouldShowNative.
    static void CheckAndLoadNativeBig(const Callback& callback = {});
    static void CheckAndShowNativeBig(const Callback& callback = {});
    // Also hides a native ad this gate showed when the switches have turned off since.
    static void CheckAndHideNativeBig(const Callback& callback = {});
    static void ResetAdsCounterOnNewMatch();

    // Whether a native ad was shown through the gate and not hidden since.
    static bool NativeShown() { return nativeShown_; }

    // Tests watch what the gate hands to the ads service ("ShowInterstitial", "LoadNativeAds",
    // "ShowNativeAds", "HideNativeAds"); the call goes to the service as well.
    static inline std::function<void(const std::string&)> forwarded;

private:
    // Registers the return to the start state with every engine reset.
    static const bool kResetRegistered;
    static RemoteGameConfig thisGameConfig;
    static inline bool nativeShown_ = false;
};

}  // namespace gatehold
