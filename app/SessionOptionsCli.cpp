/*
 * Binds the command-line options of a game session to the fields of the caller's SessionOptions.
 * Nothing is opened here: parsing fills the struct, and Session::CheckOptions or Session::Open
 * later judges what the fields name.
 */
#include "app/SessionOptionsCli.h"

#include <cstdint>
#include <limits>

#include "app/NumberOption.h"

namespace gatehold::app {

// CLI11 keeps references to the fields, so `options` must outlive the parsing of `cmd`.
void AddSessionOptions(CLI::App* cmd, SessionOptions& options, SessionServices services) {
    cmd->add_option("--data", options.dataFolder, "Data folder for progress and preferences (default: the user's data folder)");
    cmd->add_option("--config", options.configFolder, "Folder of the settings assets, scenes and prefabs (default: the shipped content)");
    AddNumberOption<uint64_t>(cmd, "--seed", options.seed, 0, std::numeric_limits<uint64_t>::max(), "Seed of the random source");
    cmd->add_option("--now", options.now, "Wall-clock start, ISO-8601 (e.g. 2026-12-25T10:00:00Z; default: now)");
    cmd->add_option("--cloud", options.cloudFile,
                    "The cloud: a file shared by every data folder that names it, or a postgresql:// server URI (default: cloud.db in the data folder)");
    // Giving both --player and --sign-in still parses; the session refuses the pair when it checks
    // its options.
    cmd->add_option("--player", options.player,
                    "This device's platform account: each sign-in succeeds as ID after 0.5 s of game time (letters, digits, '_' and '-')");
    cmd->add_option("--sign-in", options.signIn,
                    "How the platform sign-in answers instead: fail (every attempt fails) or script (only the script's sign-in lines answer)");
    // With Left, the two file fields keep what the caller put in them. Empty, as by default, they
    // make Session::Open look for RemoteConfig.json in the config folder and leave the ad networks
    // as the engine's reset set them.
    if (services == SessionServices::Left) return;
    cmd->add_option("--remote-config", options.remoteConfigFile,
                    "Remote configuration server values, a JSON file (default: RemoteConfig.json of the config folder)");
    cmd->add_option("--ads", options.adsFile,
                    "What the ad networks answer, a JSON file: {\"rewarded\": \"rewarded\", \"interstitial\": \"filled\", \"native\": "
                    "\"filled\", \"onScreenSeconds\": 2}, each kind one outcome or a list used a request at a time (default: all fill and reward)");
}

}  // namespace gatehold::app
