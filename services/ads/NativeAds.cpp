#include "services/ads/NativeAds.h"

namespace gatehold {

// Filled in with the gate.
const NativeAds::RemoteGameConfig& NativeAds::GetGameConfig() {
    static RemoteGameConfig config;
    return config;
}
bool NativeAds::ShouldShowInter() { return false; }
bool NativeAds::ShouldShowNative() { return false; }
void NativeAds::CheckAndShowInter() {}
void NativeAds::CheckAndLoadNativeBig(const Callback& callback) {
    if (callback) callback(false);
}
void NativeAds::CheckAndShowNativeBig(const Callback& callback) {
    if (callback) callback(false);
}
void NativeAds::CheckAndHideNativeBig(const Callback& callback) {
    if (callback) callback(false);
}
void NativeAds::ResetAdsCounterOnNewMatch() {}

}  // namespace gatehold
