#pragma once
// The second attribution tracker. Its SDK is not part of this game: every operation takes its
// arguments and sends nothing.
#include <string>

#include "framework/boot/SingletonMono.h"

namespace gatehold {

class AppsFlyerTracking : public SingletonMono<AppsFlyerTracking> {
    GATEHOLD_TYPE(AppsFlyerTracking)
public:
    void InitSDK() {}
    void UninstallListener(const std::string& /*token*/) {}
    void trackAdView(const std::string& /*type*/) {}
};

}  // namespace gatehold
