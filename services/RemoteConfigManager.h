#pragma once
#include "framework/boot/SingletonMono.h"

namespace gatehold {

// Holds the remote configuration values.
class RemoteConfigManager : public SingletonMono<RemoteConfigManager> {
    GATEHOLD_TYPE(RemoteConfigManager)
public:

};

}  // namespace gatehold
