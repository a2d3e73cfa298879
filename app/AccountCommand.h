#pragma once
// `gatehold account login|link TYPE` and `gatehold account show`: the account linking as a player
// would use it, signing this device in (anonymously or with a social network), linking a network
// to the signed-in user, and showing who that is. The accounts live in the cloud file, the
// device's signed-in user in the data folder.
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace gatehold::app {

struct AccountOptions {
    std::string dataFolder;
    std::string cloudFile;
    std::string type;
    // The player's answer to the network's login: an account name, or "cancel".
    std::optional<std::string> socialLogin;
};

struct AccountCommands {
    CLI::App* login = nullptr;
    CLI::App* link = nullptr;
    CLI::App* show = nullptr;
};
AccountCommands AddAccountCommands(CLI::App& cli, AccountOptions& options);

// Each prints the device's user afterwards. 0 when the call did what it was asked; 1 when it
// failed or gave no user (why on `err`), or the data folder or the cloud's account does not read;
// 2 for an unknown TYPE or an unusable option, before anything is written.
int AccountLogin(const AccountOptions& options, std::ostream& out, std::ostream& err);
int AccountLink(const AccountOptions& options, std::ostream& out, std::ostream& err);
int AccountShow(const AccountOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
