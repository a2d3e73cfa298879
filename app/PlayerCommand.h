#pragma once
// `gatehold player`: who this device's player is, and each value the cloud document mirrors as
// the data folder holds it and as the document holds it, differences marked. It changes neither
// the data folder nor the cloud.
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace gatehold::app {

struct PlayerOptions {
    std::string dataFolder;
    std::string configFolder;
    std::string cloudFile;
};

CLI::App* AddPlayerCommand(CLI::App& cli, PlayerOptions& options);
// 0 when the folder and the document agree, or there is no document to compare with (no
// identity, an anonymous player, no such document); 1 when they differ, the document does not
// read, or a save file or the scratch copy could not be read; 2 for an unusable option or cloud.
int Player(const PlayerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
