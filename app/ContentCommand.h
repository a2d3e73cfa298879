#pragma once
#include <ostream>
#include <string>

namespace gatehold::app {

// `gatehold content check`: a line per settings asset with its record counts; exit 1, with every
// problem named by file, record and field, when anything is wrong.
int ContentCheckCommand(const std::string& configFolder, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
