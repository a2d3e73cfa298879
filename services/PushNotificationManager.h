#pragma once
#include "framework/boot/SingletonMono.h"

namespace gatehold {

// Schedules the local notifications; notifications go out only while the player allows them.
class PushNotificationManager : public SingletonMono<PushNotificationManager> {
    GATEHOLD_TYPE(PushNotificationManager)
public:
    static constexpr const char* kAllowNotification = "ALLOW_NOTIFICATION";
    void initNotification();
};

}  // namespace gatehold
