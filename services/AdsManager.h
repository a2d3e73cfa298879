#pragma once
#include <array>
#include <utility>

#include "framework/boot/SingletonMono.h"
#include "platform/JsonTypes.h"

namespace gatehold {

// The ads service.
class AdsManager : public SingletonMono<AdsManager> {
    GATEHOLD_TYPE(AdsManager)
public:
    enum class AdsNetwork { APPLOVIN = 0, ENGINE_ADS = 1, IRONSRC = 2, ADMOB = 3, NONE = 4 };
    enum class AdsDisplayBannerPosition { BOTTOM = 0, TOP = 1 };

    void InitAds() { initialized = true; }
    bool initialized = false;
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
