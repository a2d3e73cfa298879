#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "app/Session.h"

namespace gatehold::app {

struct RunOptions {
    SessionOptions session;
    int64_t extraFrames = 0;
    // A UI script run once the first view shows (see UiScript.h); none when empty.
    std::string scriptFile;
};

// Frames of 1/60 s: the fast-forward step.
constexpr double kFrameSeconds = 1.0 / 60.0;
// A boot that has not reached its first view after this many frames has hung.
constexpr int64_t kBootFrameLimit = 60 * 600;

// `gatehold run`: boots headless to the main screen, runs the script (if any) and the extra
// frames, quits. A script that fails stops the run with exit code 1.
int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
