/*
 * Keeps a notification schedule in memory under one mutex and mirrors it to a JSON file once Open
 * has set a folder. Send, Cancel and ClearShown log the call, edit the list and save it while
 * holding the lock, so two threads cannot save out of order. ReadFolder touches neither the lock
 * nor the shared state, which lets it inspect a folder that was not opened. Open replaces the list
 * in memory, so it belongs before the first change that must be kept.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/TimeSpan.h"
#include "platform/WallClock.h"
#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {

namespace {
// The LL on the first factor makes the whole product 64-bit: 36,600 days come to 3,162,240,000,000
// ms, which 32 bits cannot hold.
constexpr int64_t kMaxDelayMs = 100LL * 366 * 24 * 3600 * 1000;

struct NotificationState {
    std::optional<std::filesystem::path> folder;
    std::vector<ScheduledNotification> scheduled;
    std::vector<std::string> calls;
};
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
NotificationState& State() { return EngineScopedState<NotificationState>(); }

// The member names and the r, g, b, a order must match what FromJson reads back. The outer name
// and value pairs become a JSON object, while the four plain colour numbers become an array.
nlohmann::ordered_json ToJson(const ScheduledNotification& s) {
    const auto& n = s.notification;
    return {{"id", n.id},
            {"dueAt", s.dueAt.ToRoundTripString()},
            {"sentAt", s.sentAt.ToRoundTripString()},
            {"delayMs", n.delayMs},
            {"title", n.title},
            {"message", n.message},
            {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
            {"sound", n.sound},
            {"vibrate", n.vibrate},
            {"lights", n.lights},
            {"bigIcon", n.bigIcon},
            {"soundName", n.soundName},
            {"channel", n.channel}};
}

std::optional<DateTime> ReadTime(const nlohmann::json& j, const char* member) {
    // The test for the member comes first because indexing a const JSON object with an absent key
    // is undefined behaviour.
    if (!j.contains(member) || !j[member].is_string()) return std::nullopt;
    return DateTime::ParseRoundTrip(j[member].get<std::string>());
}

// Throws nlohmann's errors on a record of the wrong shape.
ScheduledNotification FromJson(const nlohmann::json& j) {
    ScheduledNotification s;
    auto& n = s.notification;
    n.id = j.at("id").get<int32_t>();
    n.delayMs = j.at("delayMs").get<int64_t>();
    n.title = j.at("title").get<std::string>();
    n.message = j.at("message").get<std::string>();
    const auto& c = j.at("color");
    n.color = {c.at(0).get<int>(), c.at(1).get<int>(), c.at(2).get<int>(), c.at(3).get<int>()};
    n.sound = j.at("sound").get<bool>();
    n.vibrate = j.at("vibrate").get<bool>();
    n.lights = j.at("lights").get<bool>();
    n.bigIcon = j.at("bigIcon").get<std::string>();
    n.soundName = j.at("soundName").get<std::string>();
    n.channel = j.at("channel").get<std::string>();
    auto due = ReadTime(j, "dueAt");
    auto sent = ReadTime(j, "sentAt");
    // ReadFolder catches this along with the JSON errors, so one bad record rejects the whole
    // file.
    if (!due || !sent) throw std::runtime_error("a notification without its times");
    s.dueAt = *due;
    s.sentAt = *sent;
    return s;
}

// The id breaks ties between equal due times, which keeps the order repeatable. The caller holds
// the lock when the list is the shared one; ReadFolder passes a list of its own and needs none.
void SortLocked(std::vector<ScheduledNotification>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a.dueAt != b.dueAt) return a.dueAt < b.dueAt;
        return a.notification.id < b.notification.id;
    });
}

void SaveLocked(const NotificationState& s) {
    // Before Open and after Close the schedule lives in memory only.
    if (!s.folder) return;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& n : s.scheduled) list.push_back(ToJson(n));
    FileSystem::WriteFileAtomic(*s.folder / LocalNotifications::kFileName, list.dump(2) + "\n");
}
}  // namespace

std::optional<std::vector<ScheduledNotification>> LocalNotifications::ReadFolder(const std::filesystem::path& dataFolder,
                                                                                std::string& error) {
    const auto path = dataFolder / kFileName;
    auto bytes = FileSystem::ReadFile(path);
    // When the read returns nothing, the result is an empty schedule and `error` stays untouched,
    // so a first run is not a failure.
    if (!bytes) return std::vector<ScheduledNotification>{};
    try {
        auto json = nlohmann::json::parse(*bytes);
        if (!json.is_array()) throw std::runtime_error("not a list");
        std::vector<ScheduledNotification> out;
        for (const auto& entry : json) out.push_back(FromJson(entry));
        SortLocked(out);
        return out;
    } catch (const std::exception& e) {
        error = path.string() + ": not a notification schedule (" + e.what() + ")";
        return std::nullopt;
    }
}

void LocalNotifications::Open(const std::filesystem::path& dataFolder) {
    std::string error;
    auto loaded = ReadFolder(dataFolder, error);
    std::lock_guard guard(Lock());
    auto& s = State();
    s.folder = dataFolder;
    if (loaded) {
        s.scheduled = std::move(*loaded);
    } else {
        // The plug-in's own file: an unreadable one is started afresh, kept aside.
        Log::Error(error);
        // Moved away before the next save, which would otherwise write over the unreadable
        // contents.
        FileSystem::MoveAside(dataFolder / kFileName);
        s.scheduled.clear();
    }
}

void LocalNotifications::Close() {
    std::lock_guard guard(Lock());
    // The list stays in memory; only the saving stops.
    State().folder.reset();
}

void LocalNotifications::Send(const LocalNotification& notification) {
    const DateTime now = WallClock::Current()->UtcNow();
    std::lock_guard guard(Lock());
    auto& s = State();
    s.calls.push_back("send " + std::to_string(notification.id));
    // Removing the old entry first keeps ids unique among sent notifications, so a resend moves
    // the due time instead of adding a second entry.
    std::erase_if(s.scheduled, [&](const auto& n) { return n.notification.id == notification.id; });
    // A delay beyond a century is taken as one, so that the due time stays a date.
    const int64_t delay = std::clamp<int64_t>(notification.delayMs, 0, kMaxDelayMs);
    // The record keeps the delay as it was asked, and only the due time uses the clamped one: a
    // delay of -5 is stored as -5 but is due at once, so the next ClearShown removes it.
    s.scheduled.push_back({notification, now, now.AddTicks(delay * kTicksPerMillisecond)});
    SortLocked(s.scheduled);
    SaveLocked(s);
}

void LocalNotifications::Cancel(int32_t id) {
    std::lock_guard guard(Lock());
    auto& s = State();
    s.calls.push_back("cancel " + std::to_string(id));
    // An unknown id is still logged as a call, but the file is not rewritten when nothing was
    // removed.
    if (std::erase_if(s.scheduled, [id](const auto& n) { return n.notification.id == id; }) > 0) SaveLocked(s);
}

void LocalNotifications::ClearShown() {
    const DateTime now = WallClock::Current()->UtcNow();
    std::lock_guard guard(Lock());
    auto& s = State();
    s.calls.push_back("clear shown");
    if (std::erase_if(s.scheduled, [now](const auto& n) { return n.dueAt <= now; }) > 0) SaveLocked(s);
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    std::lock_guard guard(Lock());
    return State().scheduled;
}

std::vector<std::string> LocalNotifications::Calls() {
    std::lock_guard guard(Lock());
    return State().calls;
}

}  // namespace gatehold::platform
