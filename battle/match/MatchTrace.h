#pragma once
// The lines of a match's trace: what `gatehold play` prints and the golden traces compare. Lines
// are built only while someone listens, so a match without a listener formats nothing.
#include <string>

#include "platform/Trace.h"

namespace gatehold {

class CharacterController;

class MatchTrace {
public:
    MatchTrace() = delete;

    static bool On() { return platform::Trace::HasListeners(); }
    // "match: " + line.
    static void Line(const std::string& line) { platform::Trace::Emit("match: " + line); }
    // "local" or "opponent".
    static const char* Side(const CharacterController& board);
    // Seconds with two decimals, as every time in the trace is shown.
    static std::string Seconds(double seconds);
};

}  // namespace gatehold
