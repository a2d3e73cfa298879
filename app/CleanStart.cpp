/*
 * Resets the engine, registers the game's types and, if a folder is given, points resource loading
 * at it.
 */
#include "app/CleanStart.h"

#include <filesystem>

#include "app/GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::app {

bool CleanStart(const std::string& configFolder, std::ostream& err) {
    platform::Engine::Reset();
    RegisterGameTypes();
    if (configFolder.empty()) return true;
    // A path to a plain file is refused too, before the root changes.
    if (!std::filesystem::is_directory(configFolder)) {
        err << "gatehold: --config: no such folder: " << configFolder << "\n";
        return false;
    }
    platform::Resources::SetConfigRoot(configFolder);
    return true;
}

}  // namespace gatehold::app
