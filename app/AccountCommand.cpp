/*
 * Registers the `account` subcommands and carries them out against the cloud and the device's data
 * folder. A login or link first has its options judged, then opens a session, sets the player's
 * answer to the social login, starts the task through SocialHelper and steps the engine until the
 * task is done. Finish turns the task into an exit code and prints the user the device has
 * afterwards. Show opens the same session as a reader and prints the user without starting a task.
 * The session has to outlive the task, because its end resets the engine and closes the cloud.
 */
#include "app/AccountCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "app/CleanStart.h"
#include "app/CloudCommand.h"
#include "app/ServiceState.h"
#include "framework/util/StringExt.h"
#include "platform/Application.h"
#include "platform/DataFolderLock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Engine.h"
#include "platform/services/AccountService.h"
#include "platform/services/SocialLogin.h"
#include "services/SocialHelper.h"

namespace gatehold::app {

namespace {

namespace fs = std::filesystem;
using platform::AccountService;
using platform::AuthUser;

// The stand-ins answer before a call returns; a task still open after this many frames has no
// answer coming.
constexpr int kAnswerFrameLimit = 60 * 60;
// At this step the limit of 3600 frames comes to 60 seconds of engine time.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr const char* kCancel = "cancel";

// Built from AuthTypes(), the same list ParseType searches, so the help text and the error message
// name exactly the types that parse.
std::string KnownTypes() {
    std::string names;
    for (AuthType type : AuthTypes()) names += (names.empty() ? "" : ", ") + StringExt::ToLowerAscii(ToString(type));
    return names;
}

// The type's name is lowered but the given text is not, so "facebook" matches and "Facebook" gives
// nullopt.
std::optional<AuthType> ParseType(const std::string& text) {
    for (AuthType type : AuthTypes())
        if (text == StringExt::ToLowerAscii(ToString(type))) return type;
    return std::nullopt;
}

// Having no user is an ordinary answer, not an error: it is printed on `out`, and AccountShow then
// returns 0.
void PrintUser(const std::optional<AuthUser>& user, std::ostream& out) {
    if (!user) {
        out << "user: none: this device has signed no one in\n";
        return;
    }
    std::string linked;
    for (const platform::AuthProviderEntry& entry : user->providers) linked += (linked.empty() ? "" : ", ") + entry.providerId;
    out << "user: " << user->uid << "\n";
    out << "anonymous: " << (user->isAnonymous ? "yes" : "no") << "\n";
    out << "linked: " << (linked.empty() ? "none" : linked) << "\n";
    out << "display name: " << (user->displayName.empty() ? "none" : Quoted(user->displayName)) << "\n";
}

// The device's user as it is now; an unreadable one is said on `err`. False when it did not read.
bool PrintCurrent(std::ostream& out, std::ostream& err) {
    // Ok() with an empty user means nobody is signed in, which PrintUser words itself. Only a
    // failed read returns false.
    const platform::AuthResult current = AccountService::CurrentUser();
    if (!current.Ok()) {
        err << "gatehold: " << current.error << "\n";
        return false;
    }
    PrintUser(current.user, out);
    return true;
}

// What a session of the command holds: the engine started afresh, the data folder locked and
// named as the device's, the cloud open. Ends it all when it goes.
class AccountSession {
public:
    // Also runs after an Open that stopped half way, so the cloud may not have been opened when
    // this closes it. `lock_` is a member and is destroyed after this body, which keeps the folder
    // locked until the cloud is closed.
    ~AccountSession() {
        platform::Engine::Reset();
        platform::Cloud::Close();
        platform::Log::SetConsole(true);
    }

    // 0 when ready; else the exit code, the reason on `err`. `writes`: the call may sign in, so
    // the folder and the cloud file are made when missing.
    int Open(const AccountOptions& options, bool writes, std::ostream& err) {
        const std::string file = CloudFileOf(options.cloudFile, options.dataFolder);
        // The cloud option is checked as text before the start is cleaned, the folder made or the
        // lock taken, so a bad one returns 2 with nothing touched.
        if (std::string bad = platform::Cloud::CheckSpec(file); !bad.empty()) {
            err << "gatehold: --cloud: " << bad << "\n";
            return 2;
        }
        if (!CleanStart({}, err)) return 2;
        const fs::path folder = platform::FileSystem::DataFolderOr(options.dataFolder);
        // A reader skips this: `account show` on a missing folder leaves it missing.
        if (writes && !platform::FileSystem::EnsureFolder(folder)) {
            err << "gatehold: cannot make the data folder " << folder.string() << "\n";
            return 1;
        }
        std::error_code ec;
        // The folder can be absent here just for a reader, and then there is nothing to lock. The
        // error_code overload makes an unreadable path count as no directory instead of throwing.
        if (fs::is_directory(folder, ec)) {
            platform::DataFolderLock::Attempt attempt = platform::DataFolderLock::Take(folder);
            if (!attempt.lock) {
                err << "gatehold: " << attempt.error << "\n";
                return 1;
            }
            // Moved into the member so that the lock lasts as long as the session; left in
            // `attempt` it would go at the end of this block.
            lock_ = std::move(attempt.lock);
        }
        // Set even when the folder does not exist, so the device's user is looked for in the
        // chosen folder and not in one set earlier.
        platform::Application::SetPersistentDataPath(folder.string());
        // Without a cloud file a reader has no accounts to read, and makes none.
        if (!writes && !platform::Cloud::IsServer(file) && !fs::exists(file, ec)) return 0;
        std::string error;
        if (!platform::Cloud::Open(file, 0, error, !writes)) {
            err << "gatehold: --cloud: " << error << "\n";
            return 2;
        }
        // The command says what went wrong itself.
        platform::Log::SetConsole(false);
        return 0;
    }

private:
    // Empty when Open failed before taking the lock, or when a reader found no folder.
    std::optional<platform::DataFolderLock> lock_;
};

// The type and the login's answer, judged before anything is opened; 0 or the exit code.
int Judge(const AccountOptions& options, const char* verb, std::optional<AuthType>& type, std::ostream& err) {
    // Filled through the reference: after a return of 0 it holds a value, and AccountLogin and
    // AccountLink dereference it without another test.
    type = ParseType(options.type);
    if (!type) {
        err << "gatehold: account " << verb << ": unknown TYPE \"" << options.type << "\"; the known ones are " << KnownTypes()
            << "\n";
        return 2;
    }
    // An answer that no login would ask for is refused, not ignored: `login anonymous
    // --social-login NAME` ends with 2.
    if (*type != AuthType::Facebook && options.socialLogin) {
        err << "gatehold: account " << verb << " " << options.type
            << ": --social-login answers the facebook login only; a " << options.type << " " << verb << " has none\n";
        return 2;
    }
    if (*type == AuthType::Facebook) {
        if (!options.socialLogin) {
            err << "gatehold: account " << verb << " facebook: --social-login NAME|" << kCancel
                << " is needed: nobody is here to answer the facebook login\n";
            return 2;
        }
        // The cancel word is no account name and skips the name check. AnswerLogin compares with
        // the same constant, so an account of that name cannot be picked with this option.
        if (*options.socialLogin != kCancel) {
            if (std::string bad = platform::SocialLogin::CheckAccountName(*options.socialLogin); !bad.empty()) {
                err << "gatehold: --social-login: " << bad << "\n";
                return 2;
            }
        }
    }
    return 0;
}

// Has to run before SocialHelper starts the task, since the login may be answered inside that
// call. After Judge, a missing answer means the type is not facebook; it is set to cancel all the
// same.
void AnswerLogin(const AccountOptions& options) {
    if (!options.socialLogin || *options.socialLogin == kCancel)
        platform::SocialLogin::Cancel();
    else
        platform::SocialLogin::Pick(*options.socialLogin);
}

// Waits for the task as the game would, a frame at a time.
template <class T>
void Await(const CloudTask<T>& task) {
    // A task that is done already costs no frame. Running into the limit is not reported here;
    // Finish asks Done() again and words it.
    for (int frame = 0; frame < kAnswerFrameLimit && !task.Done(); ++frame) platform::Engine::Step(kFrameSeconds);
}

// The order of the tests matters: an open task has neither error nor result to read, and a faulted
// one has no result. The user is printed after a failure too, and if that read fails the code
// becomes 1 even though the login itself went through.
int Finish(const CloudTask<AuthUser>& task, const std::string& what, const std::string& done, std::ostream& out,
           std::ostream& err) {
    int code = 0;
    if (!task.Done()) {
        err << "gatehold: " << what << ": no answer\n";
        code = 1;
    } else if (task.IsFaulted()) {
        err << "gatehold: " << what << " failed: " << task.Error() << "\n";
        code = 1;
    } else if (!task.Result()) {
        // A task can end without a fault and still bring no user; the reason then comes from
        // SocialHelper, not from the task.
        err << "gatehold: " << what << " gave no user: " << SocialHelper::NoneReason() << "\n";
        code = 1;
    } else {
        out << done << "\n";
    }
    if (!PrintCurrent(out, err)) code = 1;
    return code;
}

}  // namespace

// The options are bound by reference and written during parsing, after this function has returned,
// so `options` must outlive the parse. All three subcommands fill the same struct.
AccountCommands AddAccountCommands(CLI::App& cli, AccountOptions& options) {
    auto* account = cli.add_subcommand("account", "Sign this device in, link a social network, show the signed-in user");
    // Exactly one subcommand: a bare `account` is a parse error.
    account->require_subcommand(1);
    const std::string types = "One of " + KnownTypes();
    auto addFiles = [&options](CLI::App* cmd) {
        cmd->add_option("--data", options.dataFolder, "Data folder that keeps the device's signed-in user (default: the user's data folder)");
        cmd->add_option("--cloud", options.cloudFile, "The local cloud's file, or a postgresql:// server URI (default: cloud.db in the data folder)");
    };
    AccountCommands commands;
    commands.login = account->add_subcommand("login", "Sign this device in, anonymously or with a social network");
    commands.link = account->add_subcommand("link", "Link a social network to the signed-in user");
    for (CLI::App* cmd : {commands.login, commands.link}) {
        cmd->add_option("TYPE", options.type, types)->required();
        // The callback runs just when the option is given, so `socialLogin` stays empty otherwise
        // and Judge can tell a missing answer from a given one.
        cmd->add_option_function<std::string>(
            "--social-login", [&options](const std::string& answer) { options.socialLogin = answer; },
            "The player's answer to the facebook login: the account NAME they pick, or cancel");
        addFiles(cmd);
    }
    commands.show = account->add_subcommand("show", "Print the device's signed-in user");
    addFiles(commands.show);
    return commands;
}

int AccountLogin(const AccountOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<AuthType> type;
    if (int judged = Judge(options, "login", type, err); judged != 0) return judged;
    // Declared before the task and so destroyed after it: the engine and the cloud are still up
    // while the task exists.
    AccountSession session;
    if (int opened = session.Open(options, true, err); opened != 0) return opened;
    AnswerLogin(options);
    const CloudTask<AuthUser> task = SocialHelper::Login(*type);
    Await(task);
    const std::string done = *type == AuthType::Anonymous ? "signed in anonymously" : "signed in with " + options.type;
    return Finish(task, "account login " + options.type, done, out, err);
}

// Takes the same path as AccountLogin with LinkAccount as the call. Whether somebody is signed in
// is not tested here; the task's outcome tells, through Finish.
int AccountLink(const AccountOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<AuthType> type;
    if (int judged = Judge(options, "link", type, err); judged != 0) return judged;
    AccountSession session;
    if (int opened = session.Open(options, true, err); opened != 0) return opened;
    AnswerLogin(options);
    const CloudTask<AuthUser> task = SocialHelper::LinkAccount(*type);
    Await(task);
    return Finish(task, "account link " + options.type, "linked " + options.type, out, err);
}

int AccountShow(const AccountOptions& options, std::ostream& out, std::ostream& err) {
    AccountSession session;
    if (int opened = session.Open(options, false, err); opened != 0) return opened;
    // Read here and not through PrintCurrent, so that a missing cloud file can get a message of
    // its own.
    const platform::AuthResult current = AccountService::CurrentUser();
    if (!current.Ok()) {
        // A signed-in device whose cloud file is not there has nothing to read its user from.
        const std::string file = CloudFileOf(options.cloudFile, options.dataFolder);
        std::error_code ec;
        // The same test by which Open returned 0 without opening a cloud, so this branch explains
        // the read that failed for lack of one.
        if (!platform::Cloud::IsServer(file) && !fs::exists(file, ec))
            err << "gatehold: no cloud file " << file << " holds the accounts; the device's user cannot be read\n";
        else
            err << "gatehold: " << current.error << "\n";
        return 1;
    }
    PrintUser(current.user, out);
    return 0;
}

}  // namespace gatehold::app
