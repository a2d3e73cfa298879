#pragma once
// The pauses of game time and sound that outside screens put on the game: a full-screen ad, the
// social SDK's cover. Each holder takes and releases its own hold; the first hold saves the time
// scale (and the listener's pause) as they were, the last release gives them back, so two pauses
// that overlap in any order leave the game as it was before the first, and releasing one while
// the other holds changes nothing.
#include <string>

namespace gatehold {

class GamePause {
public:
    GamePause() = delete;
    enum What : unsigned { kTime = 1, kSound = 2 };

    // Holding again only adds what was not held yet.
    static void Take(const std::string& holder, unsigned what);
    static void Release(const std::string& holder);
    static bool Holds(const std::string& holder);
};

}  // namespace gatehold
