#pragma once
// `gatehold ads`: boots as `run` does, lets the ad networks start and prints what the ads gate
// reads and answers, the interstitial pacing's values as read and as used, and the display lists.
// `gatehold ads request rewarded|interstitial [--times N] [--every S] [--offline]` asks for ads
// as the game's callers do, S seconds of game frames apart (the wall clock moving with them),
// grants nothing, and prints what the gate, the pacing and the network decided and how each
// request was answered.
#include <cstdint>
#include <ostream>
#include <string>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace gatehold::app {

struct AdsOptions {
    SessionOptions session;
    std::string kind;
    int64_t times = 1;
    int64_t every = 0;
    bool offline = false;
};

struct AdsCommands {
    CLI::App* status = nullptr;
    CLI::App* request = nullptr;
};

AdsCommands AddAdsCommands(CLI::App& cli, AdsOptions& options);
int AdsStatus(const AdsOptions& options, std::ostream& out, std::ostream& err);
int AdsRequest(const AdsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
