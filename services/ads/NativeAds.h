#pragma once
// The gate in front of the ads service: remote switches ("game_config"), the player's ad removal
// and match count decide whether end-of-match interstitials and native ads run.
#include <functional>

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

    // Merges "game_config" into the record and returns it.
    static const RemoteGameConfig& GetGameConfig();
    static bool ShouldShowInter();
    static bool ShouldShowNative();
    static void CheckAndShowInter();
    static void CheckAndLoadNativeBig(const Callback& callback = {});
    static void CheckAndShowNativeBig(const Callback& callback = {});
    static void CheckAndHideNativeBig(const Callback& callback = {});
    static void ResetAdsCounterOnNewMatch();
};

}  // namespace gatehold
