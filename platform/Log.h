#pragma once
// The engine's log: information, warnings and errors, with one switch that silences it all
// (the boot scene's log setting). Sinks see every line that passes the switch; tests add one
// to read what the game logged.
#include <functional>
#include <string>

namespace gatehold::platform {

enum class LogLevel { Verbose, Info, Warning, Error };

const char* ToString(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    static void Verbose(const std::string& message) { Write(LogLevel::Verbose, message); }
    static void Write(LogLevel level, const std::string& message);

    // The engine's log switch.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Where lines go to when no other sink is added: standard error, below `minimum` dropped.
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsole(bool on);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace gatehold::platform
