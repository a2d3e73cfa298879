#pragma once
// Account linking over the account service (platform/services/AccountService.h): signs a player
// in, anonymously or with a social network's credential, and links a network's credential to the
// signed-in user, the user's display name and photo then taken from the network. It stands apart
// from the boot's sign-in step, which knows players by the platform sign-in and the cloud
// document: nothing in the game calls it; `gatehold account` does.
//
// Every operation answers with a task. Login and LinkAccount answer none for a missing credential
// or user (and LinkAccount for a link or profile write that failed, which it logs): NoneReason
// then says why. A failed anonymous or credential sign-in, and a credential source that failed,
// fail the task. Credentials are secrets: no operation logs or returns one's token.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "matches/cloud/CloudTask.h"
#include "platform/services/AccountService.h"

namespace gatehold {

enum class AuthType { Anonymous = 0, Google = 1, Facebook = 2, Apple = 3 };

// "Anonymous", "Google", "Facebook", "Apple".
const char* ToString(AuthType type);
// Every type, in order.
std::vector<AuthType> AuthTypes();

class SocialHelper {
public:
    using Credential = platform::AuthCredential;
    using User = platform::AuthUser;
    // A task of a credential, or none.
    using CredentialSource = std::function<CloudTask<Credential>()>;

    SocialHelper() = delete;

    // The read permissions the network's login asks for.
    static std::vector<std::string> FacebookPermissions() { return {"public_profile", "email"}; }

    // The credential source of each type that has one.
    static const std::map<AuthType, CredentialSource>& credentialCreator();

    static CloudTask<User> Login(AuthType type);
    static CloudTask<User> LinkAccount(AuthType type);

    // The network's SDK initialised if it is not, the app activated, then its login: a credential
    // of the access token when the player picked an account, none when they closed the login.
    static CloudTask<Credential> GetFacebookCredential();
    // No credential: these types have no source on this device yet.
    static CloudTask<Credential> GetGoogleCredential();
    static CloudTask<Credential> GetAppleCredential();

    // Why the last Login or LinkAccount that answered none did.
    static const std::string& NoneReason();
};

}  // namespace gatehold
