#pragma once
#include <ostream>

namespace gatehold::app {

// The `gatehold` command line. Returns the process exit code: 0 on success, 1 when the work
// failed, 2 for a bad command line.
int RunProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
