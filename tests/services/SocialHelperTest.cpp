// The account linking: which sign-ins give a user and which give none, where the user's profile
// comes from, and what a link that cannot be leaves.
#include "services/SocialHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/cloud/Cloud.h"
#include "platform/services/SocialLogin.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using platform::AccountService;
using platform::SocialLogin;

// Runs against a local cloud database in a temporary folder. A device is a subfolder used as the
// persistent data path, so several devices can reach the same accounts.
class SocialHelperTest : public ::testing::Test {
protected:
    // The table test further down also calls this by hand to begin each row with an empty cloud
    // and device A.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(platform::Cloud::OpenLocal(folder_ / "cloud.db", 1, error)) << error;
        Device("A");
    }
    void TearDown() override { platform::Cloud::Close(); }

    // Switches the data path while the cloud stays open, so a login from the new device can meet
    // users made on another one.
    void Device(const std::string& name) {
        fs::create_directories(folder_ / name);
        platform::Application::SetPersistentDataPath((folder_ / name).string());
    }
    // The task's user; the test fails when it has none.
    static SocialHelper::User UserOf(const CloudTask<SocialHelper::User>& task) {
        // These are EXPECT checks because ASSERT cannot be used in a function that returns a
        // value. After a failure value_or still hands back an empty user, so the calling test goes
        // on.
        EXPECT_TRUE(task.Done());
        EXPECT_FALSE(task.IsFaulted()) << task.Error();
        EXPECT_TRUE(task.Result()) << SocialHelper::NoneReason();
        return task.Result().value_or(SocialHelper::User{});
    }

    test::TempFolder folder_;
};

// Google and Apple have a source that finishes normally with an empty result: a missing credential
// is an answer, not a fault. Facebook is left out of the loop because its answer depends on what
// SocialLogin was told to do.
TEST_F(SocialHelperTest, EachTypeHasACredentialSourceButAnonymous) {
    const auto& sources = SocialHelper::credentialCreator();
    EXPECT_EQ(sources.size(), 3u);
    EXPECT_FALSE(sources.count(AuthType::Anonymous));
    for (AuthType type : {AuthType::Google, AuthType::Apple}) {
        const CloudTask<SocialHelper::Credential> got = sources.at(type)();
        EXPECT_TRUE(got.Done());
        EXPECT_FALSE(got.IsFaulted());
        EXPECT_FALSE(got.Result()) << ToString(type) << " gives no credential";
    }
    EXPECT_EQ(static_cast<int>(AuthType::Facebook), 2);
}

TEST_F(SocialHelperTest, AFacebookLoginTakesItsProfileFromTheNetworkOnlyWhenItHasNone) {
    // Pick sets who answers the next Facebook login; the name given here is the one the new user
    // receives.
    ASSERT_TRUE(SocialLogin::Pick("Ann Lee"));
    const SocialHelper::User first = UserOf(SocialHelper::Login(AuthType::Facebook));
    EXPECT_FALSE(first.isAnonymous);
    EXPECT_EQ(first.displayName, "Ann Lee");
    EXPECT_EQ(first.photoUrl, SocialLogin::ProfileOf("Ann Lee").photoUrl);
    EXPECT_EQ(SocialLogin::RequestedPermissions(), (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(SocialLogin::ActivateCalls(), 1);

    // A name the player chose since is theirs: a later login keeps it.
    ASSERT_TRUE(AccountService::UpdateProfile("Annie", "").Ok());
    // The second login comes from another device, so the same uid and the name "Annie" must come
    // from the account in the cloud.
    Device("B");
    const SocialHelper::User again = UserOf(SocialHelper::Login(AuthType::Facebook));
    EXPECT_EQ(again.uid, first.uid);
    EXPECT_EQ(again.displayName, "Annie");
    EXPECT_EQ(SocialLogin::ActivateCalls(), 2) << "the app is activated for every login, the SDK set up once";
}

// Each row ends without a user, yet the task is not faulted; the cause is read from NoneReason
// instead.
TEST_F(SocialHelperTest, ALoginWithoutACredentialGivesNoUserAndSaysWhy) {
    struct Case {
        AuthType type;
        const char* reason;
    };
    const Case cases[] = {
        {AuthType::Facebook, "the player closed the facebook login"},
        {AuthType::Google, "this device has no google sign-in"},
        {AuthType::Apple, "this device has no apple sign-in"},
    };
    // Cancelling matters for the Facebook row; the Google and Apple rows fail for want of a
    // sign-in on the device.
    SocialLogin::Cancel();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        const CloudTask<SocialHelper::User> task = SocialHelper::Login(c.type);
        ASSERT_TRUE(task.Done());
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_FALSE(task.Result());
        // The reason is searched for as a part of the message, so the wording around it may
        // change.
        EXPECT_NE(SocialHelper::NoneReason().find(c.reason), std::string::npos) << SocialHelper::NoneReason();
        EXPECT_FALSE(AccountService::CurrentUser().user) << "nobody was signed in";
    }
}

// Contrast with a missing credential: here the service itself cannot be reached, so the task is
// faulted and carries an error.
TEST_F(SocialHelperTest, ALoginTheServiceRefusesFailsTheTask) {
    // TearDown closes the cloud a second time after this, so Close has to accept a cloud that is
    // closed already.
    platform::Cloud::Close();
    ASSERT_TRUE(SocialLogin::Pick("Ann"));
    // Anonymous login needs no credential and Facebook has one from Pick, so both get as far as
    // the closed service.
    for (AuthType type : {AuthType::Anonymous, AuthType::Facebook}) {
        const CloudTask<SocialHelper::User> task = SocialHelper::Login(type);
        ASSERT_TRUE(task.Done());
        EXPECT_TRUE(task.IsFaulted()) << ToString(type);
        EXPECT_NE(task.Error().find("out of reach"), std::string::npos) << task.Error();
    }
}

// Linking differs from logging in: a login keeps a name already set, while a link replaces "Guest"
// with the network's "Ann". The uid stays, so the anonymous user is upgraded in place rather than
// exchanged for a new one.
TEST_F(SocialHelperTest, ALinkGivesTheAnonymousUserTheNetworksProfileWhateverItsName) {
    const SocialHelper::User anonymous = UserOf(SocialHelper::Login(AuthType::Anonymous));
    EXPECT_TRUE(anonymous.isAnonymous);
    ASSERT_TRUE(AccountService::UpdateProfile("Guest", "").Ok());
    ASSERT_TRUE(SocialLogin::Pick("Ann"));
    const SocialHelper::User linked = UserOf(SocialHelper::LinkAccount(AuthType::Facebook));
    EXPECT_EQ(linked.uid, anonymous.uid);
    EXPECT_FALSE(linked.isAnonymous);
    EXPECT_EQ(linked.displayName, "Ann");
    ASSERT_EQ(linked.providers.size(), 1u);

    Device("B");
    EXPECT_EQ(UserOf(SocialHelper::Login(AuthType::Facebook)).uid, anonymous.uid) << "the network leads back to the user";
}

TEST_F(SocialHelperTest, ALinkThatCannotBeGivesNoUserLogsWhyAndLeavesTheUser) {
    // Each row builds its own starting state in `prepare`; `logged` tells whether the refusal must
    // also appear as a warning.
    struct Case {
        const char* name;
        AuthType type;
        // Signs device A in (or not) and sets the login's answer.
        std::function<void()> prepare;
        const char* reason;
        bool logged;
    };
    // The two logged rows are conflicts between accounts. In the others there is nothing to link,
    // no user or no credential, and the reason must not be logged as a warning.
    const Case cases[] = {
        {"anonymous", AuthType::Anonymous, [] { UserOf(SocialHelper::Login(AuthType::Anonymous)); }, "nothing to link", false},
        {"no user", AuthType::Facebook, [] { SocialLogin::Pick("Ann"); }, "no user is signed in", false},
        {"cancelled", AuthType::Facebook,
         [] {
             UserOf(SocialHelper::Login(AuthType::Anonymous));
             SocialLogin::Cancel();
         },
         "closed the facebook login", false},
        {"google", AuthType::Google, [] { UserOf(SocialHelper::Login(AuthType::Anonymous)); }, "no google sign-in", false},
        {"another user's network", AuthType::Facebook,
         [this] {
             // Another device signs in with Ann's network first, which ties it to that user.
             // Device A then holds a separate anonymous user and still has Ann picked, so its link
             // collides.
             Device("other");
             SocialLogin::Pick("Ann");
             UserOf(SocialHelper::Login(AuthType::Facebook));
             Device("A");
             UserOf(SocialHelper::Login(AuthType::Anonymous));
         },
         "linked to another user already", true},
        {"a network linked already", AuthType::Facebook,
         [] {
             // The user already has Ann's Facebook account, so picking Bo tries to add a second
             // account of the same type.
             SocialLogin::Pick("Ann");
             UserOf(SocialHelper::Login(AuthType::Facebook));
             SocialLogin::Pick("Bo");
         },
         "has a facebook account linked already", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The database is closed before its folder is deleted, and SetUp then opens a new one, so
        // no user from an earlier row can affect the next.
        platform::Cloud::Close();
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        SetUp();
        c.prepare();
        const platform::AuthResult before = AccountService::CurrentUser();
        // Capturing starts after `prepare`, so warnings from the preparation cannot be taken for
        // the link's own.
        test::LogCapture log;
        const CloudTask<SocialHelper::User> task = SocialHelper::LinkAccount(c.type);
        ASSERT_TRUE(task.Done());
        EXPECT_FALSE(task.IsFaulted()) << task.Error();
        EXPECT_FALSE(task.Result());
        EXPECT_NE(SocialHelper::NoneReason().find(c.reason), std::string::npos) << SocialHelper::NoneReason();
        // Comparing with `logged` checks both directions: a warning where one is due, and none
        // where it is not.
        EXPECT_EQ(log.Has(platform::LogLevel::Warning, c.reason), c.logged) << log.Text();
        const platform::AuthResult after = AccountService::CurrentUser();
        // The "no user" row has no user on either side. This must be an ASSERT, since the checks
        // below dereference both users.
        ASSERT_EQ(after.user.has_value(), before.user.has_value());
        if (after.user) {
            EXPECT_EQ(after.user->providers.size(), before.user->providers.size());
            EXPECT_EQ(after.user->displayName, before.user->displayName);
        }
    }
}

}  // namespace
}  // namespace gatehold
