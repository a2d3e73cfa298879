#pragma once
#include <ostream>
#include <string>

namespace gatehold::app {

// `gatehold content check`: a line per settings asset with its record counts; exit 1, with every
// problem named by file, record and field, when anything is wrong.
int ContentCheckCommand(const std::string& configFolder, std::ostream& out, std::ostream& err);

// The same check of the config folder in use, run by `run` and `play` before they write
// anything: true when the content is clean; else false, with every problem on `err` as the
// check prints them, and on `out` (headed by `command`) each settings asset that did not load
// and the refusal.
bool ContentPasses(const char* command, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
