#pragma once
#include <ostream>
#include <string>

namespace gatehold::app {

// Every command starts the process afresh: a reset engine, the game's types registered, and the
// settings read from `configFolder` (the shipped content when empty). False, with the reason on
// `err`, when the folder does not exist.
bool CleanStart(const std::string& configFolder, std::ostream& err);

}  // namespace gatehold::app
