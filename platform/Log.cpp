/*
 * Sends each log line to standard error and to the registered sinks, unless the main switch is
 * off. Settings and sinks live in one mutex-guarded state. Write takes what it needs under the
 * lock and delivers after releasing it.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace gatehold::platform {
namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::map<int, Log::Sink> sinks;
    // Ids only count up, so a removed sink's id is not handed out again.
    int nextId = 1;
    std::shared_ptr<spdlog::logger> logger;
};
LogState& State() {
    static LogState s;
    return s;
}
std::shared_ptr<spdlog::logger>& Console() {
    auto& s = State();
    if (!s.logger) {
        s.logger = std::make_shared<spdlog::logger>("gatehold", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        s.logger->set_pattern("[%l] %v");
        // The logger's own default level would drop the debug calls used for Verbose; filtering is
        // left to consoleLevel in Write.
        s.logger->set_level(spdlog::level::trace);
    }
    return s.logger;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "verbose";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, const std::string& message) {
    std::map<int, Sink> sinks;
    bool toConsole;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return;
        // Copied so that the sinks run without the lock: the mutex is not recursive, and a sink
        // that logs or removes itself would otherwise lock it twice.
        sinks = s.sinks;
        // Relies on the enum running from Verbose up to Error. With a minimum of Warning, an Info
        // line skips the console but still reaches the sinks.
        toConsole = s.console && level >= s.consoleLevel;
    }
    if (toConsole) {
        auto& logger = Console();
        switch (level) {
            case LogLevel::Verbose: logger->debug(message); break;
            case LogLevel::Info: logger->info(message); break;
            case LogLevel::Warning: logger->warn(message); break;
            case LogLevel::Error: logger->error(message); break;
        }
    }
    // The map is ordered by id, so sinks are called in the order they were added.
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}
bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}
void Log::SetConsoleLevel(LogLevel minimum) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = minimum;
}
void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}
int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}
void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

}  // namespace gatehold::platform
