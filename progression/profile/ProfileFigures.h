#pragma once
// The player's figures as the profile shows them: wins, losses, the win rate, the best trophies
// and Coop wave, and the heroes owned out of all there are. Read from the stats block, the
// inventory and the item settings; shared by the profile dialog and `gatehold profile`.
#include <cstdint>
#include <string>

namespace gatehold {

struct ProfileFigures {
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t maxTrophy = 0;
    int32_t maxCoopWave = 0;
    // Hero cards held (amount above 0), and hero definitions of the item settings.
    int32_t heroesOwned = 0;
    int32_t heroes = 0;

    // The figures of the player now; zeros where there is no block or asset.
    static ProfileFigures Current();

    // wins / (wins + losses) as a whole percentage, a half rounded up ("67%" for 2 and 1); "0%"
    // before any match (a negative count, from a hand-edited save, counts as none).
    static std::string WinRate(int32_t wins, int32_t losses);
    std::string WinRate() const { return WinRate(wins, losses); }
    // "3/14".
    std::string HeroesText() const;
};

}  // namespace gatehold
