#pragma once
// Runs the command line in this process and keeps what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace gatehold::test {

struct ProgramResult {
    int code;
    std::string out;
    std::string err;
};

inline ProgramResult Gatehold(std::vector<std::string> args) {
    args.insert(args.begin(), "gatehold");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = app::RunProgram(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

}  // namespace gatehold::test
