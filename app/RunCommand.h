#pragma once
#include <cstdint>
#include <ostream>
#include <string>

namespace gatehold::app {

struct RunOptions {
    std::string dataFolder;
    std::string configFolder;
    uint64_t seed = 0;
    std::string now;
    int64_t extraFrames = 0;
    // A UI script run once the first view shows (see UiScript.h); none when empty.
    std::string scriptFile;
    // The remote configuration's server values (see docs/services.md); empty for the shipped file.
    std::string remoteConfigFile;
    // The local cloud's file; empty for cloud.db in the data folder.
    std::string cloudFile;
    // What the ad networks answer; empty: everything fills and rewards.
    std::string adsFile;
};

// Frames of 1/60 s: the fast-forward step.
constexpr double kFrameSeconds = 1.0 / 60.0;
// The help of every command's --ads option.
constexpr const char* kAdsOptionHelp =
    "What the ad networks answer, a JSON file: {\"rewarded\": \"rewarded\", \"interstitial\": \"filled\", \"native\": "
    "\"filled\", \"onScreenSeconds\": 2}, each kind one outcome or a list used a request at a time (default: all fill and reward)";
// A boot that has not reached its first view after this many frames has hung.
constexpr int64_t kBootFrameLimit = 60 * 600;

// `gatehold run`: boots headless to the main screen, runs the script (if any) and the extra
// frames, quits. A script that fails stops the run with exit code 1.
int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
