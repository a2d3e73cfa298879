#pragma once
// `gatehold cards`: boots as `run` does, then lists the hero cards (owned or locked, class, the
// next class step's fragments, coins and crit bonus), the player's "Crit Dmg" and the decks with
// their power. `gatehold cards upgrade HERO` takes a card's next class step as the hero dialog's
// upgrade button would, or says why it cannot (exit 1).
#include <ostream>
#include <string>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace gatehold::app {

struct CardsOptions {
    // The folders, seed, clock and cloud; no remote configuration or ad answers.
    SessionOptions session;
    // `upgrade`: the hero's item id or name.
    std::string hero;
};

struct CardsCommands {
    CLI::App* list = nullptr;
    CLI::App* upgrade = nullptr;
};

CardsCommands AddCardsCommand(CLI::App& cli, CardsOptions& options);
int CardsList(const CardsOptions& options, std::ostream& out, std::ostream& err);
int CardsUpgrade(const CardsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
