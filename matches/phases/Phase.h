/*
 * Defines the states of the match's phase machine and their names for logs and traces. PhaseName
 * answers "?" for a number outside the enum, so a message can be built for a bad value too.
 */
#pragma once
// The match phases.
#include <cstdint>

namespace gatehold {

enum class Phase : int32_t {
    Stand = 0,
    PVPPlay = 1,
    PVPFindOpponent = 2,
    PVPEnd = 3,
    CoopPlay = 4,
    CoopFindOpponent = 5,
    CoopEnd = 6,
};

inline const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Stand: return "Stand";
        case Phase::PVPPlay: return "PVPPlay";
        case Phase::PVPFindOpponent: return "PVPFindOpponent";
        case Phase::PVPEnd: return "PVPEnd";
        case Phase::CoopPlay: return "CoopPlay";
        case Phase::CoopFindOpponent: return "CoopFindOpponent";
        case Phase::CoopEnd: return "CoopEnd";
    }
    return "?";
}

}  // namespace gatehold
