#pragma once
// `gatehold shops`: boots as `run` does, takes the rank's daily offer as the shop page would
// (rebuilt when due), then lists every shop the player holds and what it offers.
#include <ostream>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace gatehold::app {

struct ShopsOptions {
    // The folders, seed, clock and cloud; no remote configuration or ad answers.
    SessionOptions session;
};

CLI::App* AddShopsCommand(CLI::App& cli, ShopsOptions& options);
int ShopsList(const ShopsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
