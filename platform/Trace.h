#pragma once
// A frame-stamped account of what the game does (boot steps, scene loads, views shown), for the
// program's output and for tests. Independent of the log switch.
#include <cstdint>
#include <functional>
#include <string>

namespace gatehold::platform {

class Trace {
public:
    using Listener = std::function<void(int64_t frame, const std::string& line)>;
    static int Add(Listener listener);
    static void Remove(int id);
    static void Clear();
    static void Emit(const std::string& line);
    // Whether anyone listens: callers skip building lines nobody reads.
    static bool HasListeners();
};

}  // namespace gatehold::platform
