#pragma once
// Stand-in of the account service: users signed in anonymously or with a credential of a social
// network (SocialLogin.h), credentials linked to a user, and each user's profile (display name
// and photo).
//
// The accounts live in the cloud (platform::Cloud), beside the game's documents, so every device
// that shares a cloud shares its users: one document per user, "Accounts"/<user id>, holding the
// profile and the linked networks' entries, and one per linked network user,
// "AccountLinks"/<provider>-<network user id>, naming the user it belongs to (the look-up a
// credential sign-in makes, never a search of the accounts). Without a cloud the service is out of
// reach and every call fails.
//
// The device's signed-in user is kept in the data folder (Application::PersistentDataPath), in
// kDeviceFile: only the user's id, never a credential. Both the file and the cloud's documents
// are outside input: one that does not read fails the call naming it and is left where it is; a
// sign-in moves a device file that does not read aside before it writes its own.
//
// A credential's token is a secret: it is handed to the network to verify and then forgotten;
// no call writes or logs it, and errors never show it. Every call answers before it returns.
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/CloudValue.h"

namespace gatehold::platform {

// One network user linked to a user of the service.
struct AuthProviderEntry {
    std::string providerId;
    std::string uid;
    std::string displayName;
    std::string photoUrl;
};

struct AuthUser {
    std::string uid;
    // No network is linked to the user.
    bool isAnonymous = true;
    std::string displayName;
    std::string photoUrl;
    // In the order they were linked.
    std::vector<AuthProviderEntry> providers;
};

// A network's proof of who the player is there.
struct AuthCredential {
    std::string providerId;
    std::string token;
    // As it may be shown: the network and the token masked.
    std::string Masked() const;
};

struct AuthResult {
    // None, with no error, when no user is signed in on the device.
    std::optional<AuthUser> user;
    // Why the call failed; empty when it did not.
    std::string error;
    bool Ok() const { return error.empty(); }
};

class AccountService {
public:
    AccountService() = delete;

    static constexpr const char* kAccounts = "Accounts";
    static constexpr const char* kLinks = "AccountLinks";
    static constexpr const char* kDeviceFile = "signed-in-user.json";
    // Bounds of what a stored account may hold.
    static constexpr size_t kMaxText = 256;
    static constexpr size_t kMaxProviders = 8;
    static constexpr size_t kMaxDeviceFileBytes = 4096;

    // A new user with no network linked, signed in on the device.
    static AuthResult SignInAnonymously();
    // The user the credential's network user is linked to, signed in on the device; a network
    // user linked to nobody yet gets a new user, with an empty display name.
    static AuthResult SignInWithCredential(const AuthCredential& credential);
    // Links the credential's network user to the device's user. Fails without a signed-in user,
    // for a network user linked to another user, and for a user that has that network already.
    static AuthResult LinkWithCredential(const AuthCredential& credential);
    // Sets the device's user's display name and photo.
    static AuthResult UpdateProfile(const std::string& displayName, const std::string& photoUrl);
    // The device's user as the cloud holds it; none when the device has signed no one in.
    static AuthResult CurrentUser();

    // The stored form of an account, and back; none with `why` for a document that is not one.
    static CloudValue AccountDocument(const AuthUser& user);
    static std::optional<AuthUser> ReadAccount(const std::string& uid, const CloudValue& document, std::string& why);
    // "" when `text` may be a stored display name or photo: up to kMaxText bytes of UTF-8
    // without control characters; else why not.
    static std::string CheckText(const std::string& text);
};

}  // namespace gatehold::platform
