#pragma once
// Where every analytics back-end stand-in writes what it was asked: one JSON object a line,
// {"t": UTC time, "backend": name, "event": name, "params": {...}}, appended to
// <data folder>/analytics.jsonl in the order the calls were made, from any thread.
//
// Each line goes to the file in one write on a descriptor opened for appending, with nothing
// buffered in the process, so a process killed at any moment leaves every earlier line whole and
// at most its last one cut short; the next Open() ends that line, so the new lines start whole.
// Before Open() lines are kept in memory only.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gatehold::platform {

// A typed analytics parameter and an ordered parameter list, as the SDKs take them.
using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The list as a JSON object in its order, each value of its own kind.
nlohmann::ordered_json ToJson(const AnalyticsParams& params);

class AnalyticsLog {
public:
    AnalyticsLog() = delete;

    static constexpr const char* kFileName = "analytics.jsonl";

    // Appends to <dataFolder>/analytics.jsonl from now on (closing any file open before).
    static void Open(const std::filesystem::path& dataFolder);
    static void Close();

    static void Append(const std::string& backend, const std::string& event, nlohmann::ordered_json params);

    // The lines appended since the process started or was reset, as objects, in order.
    static std::vector<nlohmann::ordered_json> Lines();
    // Of one back-end only.
    static std::vector<nlohmann::ordered_json> Lines(const std::string& backend);

    // The last `count` whole lines of a file (a cut-short last line is left out and counted in
    // `incomplete`). A missing file reads as none.
    static std::vector<nlohmann::ordered_json> ReadTail(const std::filesystem::path& file, size_t count,
                                                        size_t* incomplete = nullptr);
};

}  // namespace gatehold::platform
