#pragma once
// Stand-in of the social network's login, as the game reaches it for a credential of the account
// service (AccountService.h): the network's SDK is initialised and the app activated, then the
// login screen asks for read permissions, and the player either picks one of their accounts on
// the network or closes the screen.
//
// Nobody sits at this machine's login screen, so how the player answers is set for the run:
// Pick(name) picks the account of that name, Cancel() (the default) closes the screen. A picked
// account is the same network user on every device and in every run: its user id follows from its
// name alone, so two devices that pick the same name sign in as one user.
//
// Each login that succeeds issues an access token, which the account service hands back through
// Verify to learn whose it is. Tokens are secrets: they live in this process only, are never
// written or logged, and Mask is the only form of one that may be shown. Everything answers before
// the call returns. Part of the engine's process reset.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gatehold::platform {

class SocialLogin {
public:
    SocialLogin() = delete;

    // The account service's name of the network's users.
    static constexpr const char* kProviderId = "facebook";
    static constexpr size_t kMaxAccountName = 64;

    // "" when `name` can name an account on the network: 1 to kMaxAccountName bytes of UTF-8
    // without control characters, not blank; else why not.
    static std::string CheckAccountName(std::string_view name);
    // How the player answers every login from now on. Pick takes a name CheckAccountName accepts
    // (false, and the answer unchanged, for any other).
    static bool Pick(const std::string& accountName);
    static void Cancel();

    static bool IsInitialized();
    // Initialises the SDK; `done` runs once it has (at once).
    static void Init(std::function<void()> done);
    static void ActivateApp();

    struct LoginResult {
        // The player closed the screen: no token.
        bool cancelled = true;
        std::string accessToken;
        std::vector<std::string> grantedPermissions;
    };
    // Shows the login screen asking for `permissions`; `done` gets the player's answer.
    static void LogIn(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> done);
    // Whether the last login ended with an account picked.
    static bool IsLoggedIn();

    // The network's user an issued token belongs to; none for a token never issued here.
    struct Profile {
        std::string userId;
        std::string name;
        std::string photoUrl;
    };
    static std::optional<Profile> Verify(const std::string& accessToken);
    // The network's user of an account name, as Verify gives it for that account's tokens.
    static Profile ProfileOf(const std::string& accountName);
    // A token as it may be shown: its first four characters and its length.
    static std::string Mask(const std::string& accessToken);

    // What the logins asked for, oldest first, and how many there were.
    static int LoginCalls();
    static std::vector<std::string> RequestedPermissions();
    static int ActivateCalls();
};

}  // namespace gatehold::platform
