/*
 * Signs a player in, or links a network's credential to the signed-in user, and answers through
 * tasks. Login and LinkAccount share one path: WithCredential finds the credential source of the
 * type, waits for its answer and hands the credential to a step that calls the account service.
 * That step ends the task with a user, with none and a reason, or with a failure. The reason lives
 * in HelperState and is cleared at the start of both operations.
 */
#include "services/SocialHelper.h"

#include <cctype>

#include "platform/Log.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/services/SocialLogin.h"

namespace gatehold {

using platform::AccountService;
using platform::AuthResult;
using platform::SocialLogin;

namespace {

// One reason serves both operations, so it should be read as soon as a task answers none: the next
// Login or LinkAccount clears it.
struct HelperState {
    std::string noneReason;
};

HelperState& State() { return platform::EngineScopedState<HelperState>(); }

std::string Lower(AuthType type) {
    std::string name = ToString(type);
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the cast to unsigned char first.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Answers none, saying why.
void None(CloudTask<SocialHelper::User>& task, std::string why) {
    // Set before the task completes, so that code run by the completion already finds the reason.
    State().noneReason = std::move(why);
    task.Complete(std::nullopt);
}

// The profile the network gives the user: its first entry's name and photo. A user with no
// entry has no network to take them from.
AuthResult ProfileFromProvider(const SocialHelper::User& user) {
    // Given as an error, so the callers treat it like a profile write that failed.
    if (user.providers.empty()) return {std::nullopt, "the user " + user.uid + " has no linked account to take a profile from"};
    const platform::AuthProviderEntry& first = user.providers.front();
    return AccountService::UpdateProfile(first.displayName, first.photoUrl);
}

// The type's credential, handed to `then` when there is one; none or a failure ends `task`.
void WithCredential(AuthType type, CloudTask<SocialHelper::User> task,
                    std::function<void(CloudTask<SocialHelper::User>&, const SocialHelper::Credential&)> then) {
    const auto& sources = SocialHelper::credentialCreator();
    auto source = sources.find(type);
    // Login and LinkAccount deal with Anonymous before they come here, so this catches a type that
    // has no entry in credentialCreator, such as one newly added to the enum.
    if (source == sources.end()) return None(task, "a " + Lower(type) + " sign-in needs no credential");
    // The task is captured by value: copies share one outcome, so ending this copy answers the
    // task the caller has already returned.
    source->second().Then([task, type, then](const CloudTask<SocialHelper::Credential>& got) mutable {
        if (got.IsFaulted()) return task.Fail("no " + Lower(type) + " credential: " + got.Error());
        if (!got.Result()) {
            const std::string why = type == AuthType::Facebook ? "the player closed the facebook login"
                                                               : "this device has no " + Lower(type) + " sign-in";
            return None(task, "no " + Lower(type) + " credential: " + why);
        }
        then(task, *got.Result());
    });
}

}  // namespace

const char* ToString(AuthType type) {
    switch (type) {
        case AuthType::Anonymous: return "Anonymous";
        case AuthType::Google: return "Google";
        case AuthType::Facebook: return "Facebook";
        case AuthType::Apple: return "Apple";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets compilers
    // warn when a new type lacks a case.
    return "Unknown";
}

std::vector<AuthType> AuthTypes() { return {AuthType::Anonymous, AuthType::Google, AuthType::Facebook, AuthType::Apple}; }

const std::map<AuthType, SocialHelper::CredentialSource>& SocialHelper::credentialCreator() {
    static const std::map<AuthType, CredentialSource> sources = {
        {AuthType::Google, &SocialHelper::GetGoogleCredential},
        {AuthType::Facebook, &SocialHelper::GetFacebookCredential},
        {AuthType::Apple, &SocialHelper::GetAppleCredential},
    };
    return sources;
}

const std::string& SocialHelper::NoneReason() { return State().noneReason; }

CloudTask<SocialHelper::User> SocialHelper::Login(AuthType type) {
    State().noneReason.clear();
    CloudTask<User> task;
    if (type == AuthType::Anonymous) {
        AuthResult result = AccountService::SignInAnonymously();
        if (!result.Ok()) task.Fail(result.error);
        else task.Complete(std::move(result.user));
        return task;
    }
    WithCredential(type, task, [](CloudTask<User>& task, const Credential& credential) {
        AuthResult result = AccountService::SignInWithCredential(credential);
        if (!result.Ok()) return task.Fail(result.error);
        if (!result.user) return None(task, "the account service gave no user");
        // An account that already has a name keeps its profile. Otherwise the result is replaced,
        // so the task answers with the user as it is after the profile write. A failed write fails
        // the task here, while LinkAccount answers none.
        if (result.user->displayName.empty()) {
            result = ProfileFromProvider(*result.user);
            if (!result.Ok()) return task.Fail(result.error);
        }
        task.Complete(std::move(result.user));
    });
    return task;
}

CloudTask<SocialHelper::User> SocialHelper::LinkAccount(AuthType type) {
    State().noneReason.clear();
    CloudTask<User> task;
    if (type == AuthType::Anonymous) {
        None(task, "an anonymous sign-in has nothing to link");
        return task;
    }
    const AuthResult current = AccountService::CurrentUser();
    // Checked before a credential is requested, so no network login opens when there is no user to
    // link it to.
    if (!current.Ok() || !current.user) {
        None(task, current.Ok() ? "no user is signed in on this device" : current.error);
        return task;
    }
    WithCredential(type, task, [](CloudTask<User>& task, const Credential& credential) {
        // A link that fails leaves the user as they were; its reason is logged, not thrown.
        const auto refused = [&task](const std::string& why) {
            platform::Log::Warning("Accounts: " + why);
            None(task, why);
        };
        AuthResult result = AccountService::LinkWithCredential(credential);
        if (!result.Ok()) return refused(result.error);
        if (!result.user) return None(task, "the account service gave no user");
        // Unlike Login, this takes the network's profile even when the user already has a display
        // name.
        result = ProfileFromProvider(*result.user);
        if (!result.Ok()) return refused(result.error);
        task.Complete(std::move(result.user));
    });
    return task;
}

CloudTask<SocialHelper::Credential> SocialHelper::GetFacebookCredential() {
    CloudTask<Credential> task;
    auto logIn = [task]() mutable {
        SocialLogin::ActivateApp();
        SocialLogin::LogIn(FacebookPermissions(), [task](const SocialLogin::LoginResult& result) mutable {
            // An empty token counts as no login, so a credential made here has a token in it.
            if (result.cancelled || !SocialLogin::IsLoggedIn() || result.accessToken.empty()) return task.Complete(std::nullopt);
            task.Complete(Credential{SocialLogin::kProviderId, result.accessToken});
        });
    };
    // The same closure serves both cases: called directly when the SDK is ready, or given to Init
    // so that activation and login follow the initialisation.
    if (SocialLogin::IsInitialized())
        logIn();
    else
        SocialLogin::Init(logIn);
    return task;
}

// Already completed with none, which WithCredential turns into the reason "no google credential:
// this device has no google sign-in".
CloudTask<SocialHelper::Credential> SocialHelper::GetGoogleCredential() { return CloudTask<Credential>::Completed(std::nullopt); }
CloudTask<SocialHelper::Credential> SocialHelper::GetAppleCredential() { return CloudTask<Credential>::Completed(std::nullopt); }

}  // namespace gatehold
