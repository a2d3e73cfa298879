#pragma once
// The options of every command that boots a session of the game, added with one wording.
#include <CLI/CLI.hpp>

#include "app/Session.h"

namespace gatehold::app {

// Which of the session's options a command offers: all of them, or only the folders, the seed,
// the clock and the cloud for a command that shows no screen (no --remote-config, no --ads).
enum class SessionServices { Offered, Left };

// --data, --config, --seed, --now, --cloud, --player and --sign-in into `options`; with the
// services, also
// --remote-config and --ads.
void AddSessionOptions(CLI::App* cmd, SessionOptions& options, SessionServices services = SessionServices::Offered);

}  // namespace gatehold::app
