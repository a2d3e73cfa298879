/*
 * Small formatting helpers that keep the trace's wording uniform.
 */
#include "battle/match/MatchTrace.h"

#include <cstdio>

#include "battle/board/CharacterController.h"

namespace gatehold {

const char* MatchTrace::Side(const CharacterController& board) { return board.IsMC ? "local" : "opponent"; }

std::string MatchTrace::Seconds(double seconds) {
    char text[32];
    // Rounds to two decimals, so 3.14159 becomes "3.14".
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace gatehold
