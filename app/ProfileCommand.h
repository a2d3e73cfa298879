#pragma once
// `gatehold profile`: the player's profile as the profile dialog and the main screen show it (the
// name, the match figures, the heroes owned, VIP, ads removed, the language, the balances and
// the chest keys), read through the save blocks, whose safe values are encrypted in the files.
// It changes nothing in the data folder.
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace gatehold::app {

struct ProfileOptions {
    std::string dataFolder;
    std::string configFolder;
};

CLI::App* AddProfileCommand(CLI::App& cli, ProfileOptions& options);
// 0; 1 when a save file could not be read (its part shows a new player's values) or the
// scratch copy could not be made; 2 for an unusable option.
int Profile(const ProfileOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
