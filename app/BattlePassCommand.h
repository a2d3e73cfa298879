#pragma once
// `gatehold battlepass`: boots as `run` does, then prints the battle-pass season (number, id,
// name, its stat, its end), the player's level and experience, whether the paid track is owned,
// and one line per level with both rewards and their states.
#include <ostream>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace gatehold::app {

struct BattlePassOptions {
    // The folders, seed, clock and cloud; no remote configuration or ad answers.
    SessionOptions session;
};

CLI::App* AddBattlePassCommand(CLI::App& cli, BattlePassOptions& options);
int BattlePassList(const BattlePassOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
