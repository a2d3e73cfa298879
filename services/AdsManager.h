#pragma once
#include "framework/boot/SingletonMono.h"

namespace gatehold {

// The ads service.
class AdsManager : public SingletonMono<AdsManager> {
    GATEHOLD_TYPE(AdsManager)
public:
    void InitAds() { initialized = true; }
    bool initialized = false;
};

}  // namespace gatehold
