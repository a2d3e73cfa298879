#pragma once
// The haptics switch. It lives only in memory: haptics are on at every start, whatever the
// player chose in an earlier run.
#include "framework/SingletonMono.h"

namespace gatehold {

class HapticManager : public SingletonMono<HapticManager> {
    GATEHOLD_TYPE(HapticManager)
public:
    bool IsHapticAvailable = true;
};

}  // namespace gatehold
