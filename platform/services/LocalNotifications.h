#pragma once
// Stand-in of the local-notification plug-in. A sent notification is scheduled at now plus its
// delay; the schedule is kept in <data folder>/notifications.json (written whole and renamed
// over the old file on every change), so that `gatehold notifications list` can show what the
// last run left. A notification whose time has come counts as shown: clearing the shown ones
// removes those. Safe to call from any thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace gatehold::platform {

struct NotificationColor {
    int r = 255, g = 255, b = 255, a = 255;
};

struct LocalNotification {
    int32_t id = 0;
    int64_t delayMs = 0;
    std::string title;
    std::string message;
    NotificationColor color;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string bigIcon;
    std::string soundName;
    std::string channel;
};

struct ScheduledNotification {
    LocalNotification notification;
    // When it was sent and when it is due, in UTC.
    DateTime sentAt;
    DateTime dueAt;
};

class LocalNotifications {
public:
    LocalNotifications() = delete;
    static constexpr const char* kFileName = "notifications.json";

    // Loads the schedule kept in the folder and keeps it there from now on.
    static void Open(const std::filesystem::path& dataFolder);
    static void Close();

    // Replaces a scheduled notification of the same id.
    static void Send(const LocalNotification& notification);
    static void Cancel(int32_t id);
    static void ClearShown();

    // Ordered by due time, then id.
    static std::vector<ScheduledNotification> Scheduled();
    // What a folder holds; nullopt with `error` when the file is there but unreadable.
    static std::optional<std::vector<ScheduledNotification>> ReadFolder(const std::filesystem::path& dataFolder,
                                                                       std::string& error);

    // What it was asked, in order: "send 3", "cancel 3", "clear shown".
    static std::vector<std::string> Calls();
};

}  // namespace gatehold::platform
