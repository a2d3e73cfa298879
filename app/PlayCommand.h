#pragma once
// `gatehold play pvp`: boots as `run` does, starts a PVP match from the main screen as its play
// button would, runs it to its end in fast-forward and prints its trace and a `result:` line.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace gatehold::app {

struct PlayOptions {
    std::string mode;
    SessionOptions session;
    std::string scriptFile;
    bool quiet = false;
    // A recorded match for the opponent; empty: the coach.
    std::string opponentFile;
    // The local board played by the bot's own steps.
    bool autoplay = false;
    // Where the local board's record of the match is written; empty: nowhere.
    std::string recordOut;
    // "HERO,HERO,...": the heroes (names or ids) both boards play this match with; empty: the saved
    // deck. The saved deck is not changed.
    std::string deck;
    // One `stats:` line per bullet effect, timed effect, trap and ability before the result.
    bool stats = false;
};

// A match that has not ended after this much simulated time counts as failed.
constexpr double kMatchSecondsLimit = 60.0 * 60.0;

// Adds the `play` command and its options to the program's command line.
CLI::App* AddPlayCommand(CLI::App& cli, PlayOptions& options);
int Play(const PlayOptions& options, std::ostream& out, std::ostream& err);
// The hero definition ids `deck` names (each a hero's id or its name, any case), or the problem
// with it: an unknown or repeated hero, an empty entry, more heroes than a deck holds.
bool ParseDeck(const std::string& deck, std::vector<int32_t>& ids, std::string& problem);

}  // namespace gatehold::app
