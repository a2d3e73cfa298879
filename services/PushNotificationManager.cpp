/*
 * Sets the stored notification flag to 1, writing only when it reads otherwise; a missing flag
 * reads as 0.
 */
#include "services/PushNotificationManager.h"

#include "platform/Preferences.h"

namespace gatehold {

void PushNotificationManager::initNotification() {
    if (platform::Preferences::GetInt(kAllowNotification, 0) != 1) platform::Preferences::SetInt(kAllowNotification, 1);
}

}  // namespace gatehold
