#pragma once
// The local reminders while the player is away: twice a day, at a morning hour and twelve hours
// later, for about a week. A fresh set is scheduled at every pause and quit and cancelled when the
// game starts or comes back. Reminders go out only while the player allows them.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "platform/DateTime.h"
#include "services/notifications/PushNotificationConfig.h"

namespace gatehold {

class PushNotificationManager : public SingletonMono<PushNotificationManager> {
    GATEHOLD_TYPE(PushNotificationManager)
public:
    static constexpr const char* kAllowNotification = "ALLOW_NOTIFICATION";
    static constexpr const char* kChannel = "default";

    void initNotification();
    void ScheduleNotification();
    // Sends one reminder unless `id` is above the configured highest.
    void scheduleNotification(int32_t id, int64_t nextMs, const std::string& sNotificationText);
    void clearNotification();

    // The delays in milliseconds of the reminders from local time `now`, first (id 1) to last,
    // before the id cap: the day's two slots still ahead, then steps of `interval` from the last
    // of them (from the next morning's slot when none is left today), two per configured day.
    static std::vector<int64_t> ScheduleDelays(const PushNotificationConfig& config, platform::DateTime now);

protected:
    void OnCreated() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static PushNotificationConfig Config();
};

}  // namespace gatehold
