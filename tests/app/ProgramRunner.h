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

// The dumps a run's script printed, in order: the lines after each "script: dump" line, up to
// the next trace or result line.
inline std::vector<std::string> ScriptDumps(const std::string& out) {
    std::vector<std::string> dumps;
    std::istringstream in(out);
    std::string line;
    bool inDump = false;
    while (std::getline(in, line)) {
        if (line.find("] script: dump (line ") != std::string::npos) {
            dumps.emplace_back();
            inDump = true;
            continue;
        }
        if (line.rfind("[frame ", 0) == 0 || line.rfind("result: ", 0) == 0) {
            inDump = false;
            continue;
        }
        if (inDump) dumps.back() += line + "\n";
    }
    return dumps;
}

}  // namespace gatehold::test
