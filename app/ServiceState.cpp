/*
 * Prints two kinds of state kept in a data folder, the latest analytics events and the scheduled
 * notifications, and holds the text helpers for times, quotes and rewards. Both commands check the
 * folder first and return 2 without it. Having nothing to show is a plain sentence and code 0, not
 * an error.
 */
#include "app/ServiceState.h"

#include <fmt/format.h>

#include <filesystem>

#include "framework/rewards/RewardDetail.h"
#include "platform/FileSystem.h"
#include "platform/WallClock.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/LocalNotifications.h"

namespace gatehold::app {

namespace {
bool CheckFolder(const std::filesystem::path& folder, std::ostream& err) {
    if (std::filesystem::is_directory(folder)) return true;
    err << "gatehold: --data: no such folder: " << folder.string() << "\n";
    return false;
}

// Texts as JSON strings, so a newline or a quote in a value cannot break the line.
std::string ParamsText(const nlohmann::ordered_json& params) {
    // An object becomes pairs in its own order: {"level":3,"mode":"coop"} gives level=3
    // mode="coop". Bytes in those values that are not valid UTF-8 are replaced, as the dump would
    // otherwise throw. Anything but an object is dumped whole.
    std::string text;
    if (!params.is_object()) return params.dump();
    for (const auto& [key, value] : params.items())
        text += (text.empty() ? "" : " ") + key + "=" +
                value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return text;
}

// A member that is missing or not a string shows as "?", so one odd line does not stop the
// listing.
std::string Field(const nlohmann::ordered_json& line, const char* member) {
    return line.contains(member) && line[member].is_string() ? line[member].get<std::string>() : "?";
}
}  // namespace

std::string ReadableTime(const platform::DateTime& time) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.Year(), time.Month(), time.Day(), time.Hour(),
                       time.Minute(), time.Second());
}

// Only adds the marks: a quote or line break inside the text stays as it is.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string BundleText(const RewardDetail& reward) {
    std::string text;
    for (const RewardObject& row : reward.rewards) {
        if (!text.empty()) text += ", ";
        // An amount of "5" and the name "Gold" give "5 Gold". Without an amount the name stands
        // alone, and a missing name shows as "?".
        const std::string amount = row.AmountString();
        text += (amount.empty() ? "" : amount + " ") + (row.DisplayName().empty() ? std::string("?") : row.DisplayName());
    }
    return text.empty() ? "nothing" : text;
}

std::string TimeUntil(const platform::DateTime& time) {
    // Measured against local time, so `time` must be local as well.
    const platform::TimeSpan left = time - platform::WallClock::Current()->LocalNow();
    if (left.ticks <= 0) return "due";
    // The part of a second is cut off: 90.7 seconds left are shown as 90. With less than one
    // second left the text is still a span, of zero, and not "due".
    return "in " + platform::TimeSpan{left.ticks - left.ticks % platform::kTicksPerSecond}.ToString();
}

int AnalyticsTail(const ServiceStateOptions& options, std::ostream& out, std::ostream& err) {
    const auto folder = platform::FileSystem::DataFolderOr(options.dataFolder);
    if (!CheckFolder(folder, err)) return 2;
    const auto file = folder / platform::AnalyticsLog::kFileName;
    if (!std::filesystem::exists(file)) {
        out << "no analytics events in " << folder.string() << "\n";
        return 0;
    }
    size_t incomplete = 0;
    const auto lines = platform::AnalyticsLog::ReadTail(file, static_cast<size_t>(options.count), &incomplete);
    for (const auto& line : lines) {
        const std::string t = Field(line, "t");
        auto time = platform::DateTime::ParseRoundTrip(t);
        // A time that does not parse is printed as it was stored.
        out << (time ? ReadableTime(*time) : t) << "  " << Field(line, "backend") << "  " << Field(line, "event");
        // Missing params and an empty object both give an empty text, and the gap before it is
        // then left out too.
        const std::string params = line.contains("params") ? ParamsText(line["params"]) : "";
        if (!params.empty()) out << "  " << params;
        out << "\n";
    }
    if (incomplete > 0) out << "(" << incomplete << " incomplete line" << (incomplete == 1 ? "" : "s") << " skipped)\n";
    return 0;
}

int NotificationsList(const ServiceStateOptions& options, std::ostream& out, std::ostream& err) {
    const auto folder = platform::FileSystem::DataFolderOr(options.dataFolder);
    if (!CheckFolder(folder, err)) return 2;
    std::string error;
    auto scheduled = platform::LocalNotifications::ReadFolder(folder, error);
    // No value means the schedule could not be read, which is kept apart from a schedule that is
    // empty.
    if (!scheduled) {
        err << "gatehold: " << error << "\n";
        return 1;
    }
    if (scheduled->empty()) {
        out << "no notifications scheduled\n";
        return 0;
    }
    out << scheduled->size() << " notification" << (scheduled->size() == 1 ? "" : "s") << " scheduled (UTC):\n";
    for (const auto& s : *scheduled) {
        const auto& n = s.notification;
        // Delays are whole seconds, truncated, from the moment of scheduling: the next whole
        // second is the slot they were aimed at.
        const auto due = s.dueAt.AddTicks(platform::kTicksPerSecond - 1);
        // ReadableTime drops fractions, so adding one tick less than a second rounds up:
        // 10:00:04.3 prints as 10:00:05, and exactly 10:00:05 stays. The message is written as a
        // JSON string, so a line break inside it does not split the row.
        out << fmt::format("{:>3}  {}  {}: ", n.id, ReadableTime(due), n.title)
            << nlohmann::json(n.message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    return 0;
}

}  // namespace gatehold::app
