// The account service's stand-in: users kept in the cloud beside the documents and shared by the
// devices of one cloud, the device's signed-in user kept in its data folder, credentials of the
// social login, and both kinds of stored text read as outside input.
#include "platform/services/AccountService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/cloud/Cloud.h"
#include "platform/services/SocialLogin.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::platform {
namespace {

namespace fs = std::filesystem;

// Public: the cases' set-ups are given the fixture.
class AccountServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Cloud::OpenLocal(folder_ / "cloud.db", 1, error)) << error;
        Device("A");
    }
    // Runs before the fixture's members are destroyed, so the database is closed by the time its
    // folder goes away.
    void TearDown() override { Cloud::Close(); }

    // The data folder `name` becomes the device's.
    void Device(const std::string& name) {
        // Only the data folder changes here; the cloud stays open. That is how one test plays
        // several devices of one cloud, and going back to an earlier name finds that device's file
        // again.
        fs::create_directories(folder_ / name);
        Application::SetPersistentDataPath((folder_ / name).string());
    }
    fs::path DeviceFile(const std::string& name) const { return folder_ / name / AccountService::kDeviceFile; }

    // A credential of the network account `name`, as the social login issues it.
    static AuthCredential Credential(const std::string& name) {
        // Pick chooses who answers the login screen, so it has to come before LogIn. The callback
        // writes to a local by reference and the token is checked right after, which relies on
        // LogIn calling back before it returns. The checks are EXPECT because gtest's ASSERT
        // macros only work in functions that return void.
        EXPECT_TRUE(SocialLogin::Pick(name));
        AuthCredential credential{SocialLogin::kProviderId, {}};
        SocialLogin::LogIn({"email"}, [&](const SocialLogin::LoginResult& r) { credential.token = r.accessToken; });
        EXPECT_FALSE(credential.token.empty());
        return credential;
    }
    // Unwraps a result that should hold a user. A failed one is recorded and gives a blank user,
    // so the test goes on without reading an empty optional.
    static AuthUser Signed(const AuthResult& result) {
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_TRUE(result.user);
        return result.user.value_or(AuthUser{});
    }
    // Writes to the store directly, past the account service, to plant documents that the service
    // itself would not have left there.
    void Put(const std::string& path, const CloudValue& document) {
        ASSERT_TRUE(Cloud::Store()->Set(path, document).Ok());
    }

    // Holds cloud.db and, beside it, one folder for each device name.
    test::TempFolder folder_;
};

TEST_F(AccountServiceTest, AnAnonymousUserIsKeptOnTheDeviceAndInTheCloud) {
    // No one being signed in is no failure: the result is Ok and has no user. Callers have to
    // check both.
    EXPECT_FALSE(AccountService::CurrentUser().user) << "a new device has signed no one in";
    EXPECT_TRUE(AccountService::CurrentUser().Ok());
    const AuthUser user = Signed(AccountService::SignInAnonymously());
    EXPECT_TRUE(user.isAnonymous);
    EXPECT_TRUE(user.providers.empty());
    EXPECT_TRUE(Cloud::Store()->Get(std::string(AccountService::kAccounts) + "/" + user.uid).document);
    EXPECT_EQ(Signed(AccountService::CurrentUser()).uid, user.uid);

    // A second sign-in does not resume the first user. It makes another and takes its place as the
    // device's current user.
    const AuthUser second = Signed(AccountService::SignInAnonymously());
    EXPECT_NE(second.uid, user.uid) << "each anonymous sign-in is a new user";
    EXPECT_EQ(Signed(AccountService::CurrentUser()).uid, second.uid);
}

TEST_F(AccountServiceTest, OneNetworkUserIsOneUserOnEveryDevice) {
    const AuthUser first = Signed(AccountService::SignInWithCredential(Credential("Ann Lee")));
    EXPECT_FALSE(first.isAnonymous);
    EXPECT_EQ(first.displayName, "") << "a new user's profile is the caller's to fill";
    ASSERT_EQ(first.providers.size(), 1u);
    EXPECT_EQ(first.providers[0].providerId, SocialLogin::kProviderId);
    EXPECT_EQ(first.providers[0].displayName, "Ann Lee");
    EXPECT_EQ(first.providers[0].uid, SocialLogin::ProfileOf("Ann Lee").userId);

    // The new device shares nothing with the first but the cloud, and the login here issues a new
    // token. The same uid can therefore only come from the network's own user id, looked up in the
    // cloud.
    Device("B");
    EXPECT_EQ(Signed(AccountService::SignInWithCredential(Credential("Ann Lee"))).uid, first.uid);
    EXPECT_NE(Signed(AccountService::SignInWithCredential(Credential("Bo"))).uid, first.uid);
    EXPECT_EQ(Signed(AccountService::CurrentUser()).providers.at(0).displayName, "Bo") << "the last sign-in is the device's";
}

TEST_F(AccountServiceTest, ALinkedNetworkLeadsBackToTheUserItWasLinkedTo) {
    const AuthUser anonymous = Signed(AccountService::SignInAnonymously());
    // Linking upgrades the user in place: the uid stays, so whatever is stored under it stays
    // reachable, and the user stops being anonymous.
    const AuthUser linked = Signed(AccountService::LinkWithCredential(Credential("Ann")));
    EXPECT_EQ(linked.uid, anonymous.uid);
    EXPECT_FALSE(linked.isAnonymous);
    ASSERT_EQ(linked.providers.size(), 1u);
    const AuthUser updated = Signed(AccountService::UpdateProfile("Ann", "local://ann.png"));
    EXPECT_EQ(Signed(AccountService::CurrentUser()).displayName, "Ann");
    EXPECT_EQ(updated.photoUrl, "local://ann.png");

    Device("B");
    // Device B has never seen this user. The link leads it to the account, and the name set on
    // device A comes along from the cloud.
    const AuthUser there = Signed(AccountService::SignInWithCredential(Credential("Ann")));
    EXPECT_EQ(there.uid, anonymous.uid);
    EXPECT_EQ(there.displayName, "Ann");
}

TEST_F(AccountServiceTest, ALinkThatCannotBeIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        // Prepares device A and returns the credential the link is tried with.
        std::function<AuthCredential(AccountServiceTest&)> prepare;
        // A part of the expected message, searched for within the whole error.
        const char* error;
    };
    const Case cases[] = {
        {"no user signed in", [](AccountServiceTest&) { return Credential("Ann"); }, "no user is signed in"},
        {"the network user is another user's",
         [](AccountServiceTest& t) {
             // Ann is first taken by a user on another device. Device A then gets an anonymous
             // user of its own, so the refusal is about Ann and not about a missing sign-in.
             t.Device("other");
             Signed(AccountService::SignInWithCredential(Credential("Ann")));
             t.Device("A");
             Signed(AccountService::SignInAnonymously());
             return Credential("Ann");
         },
         "linked to another user already"},
        {"the user has that network already",
         [](AccountServiceTest&) {
             // The user came in through Ann, so the network's one place is filled, and Bo is
             // refused although no other user has him.
             Signed(AccountService::SignInWithCredential(Credential("Ann")));
             return Credential("Bo");
         },
         "has a facebook account linked already"},
        {"a token the network never issued",
         [](AccountServiceTest&) {
             // The network is a known one here, so the refusal has to come from checking the token
             // itself.
             Signed(AccountService::SignInAnonymously());
             return AuthCredential{SocialLogin::kProviderId, "slt-made-up-by-someone"};
         },
         "credential is not valid"},
        {"a network the service does not know",
         [](AccountServiceTest&) {
             Signed(AccountService::SignInAnonymously());
             return AuthCredential{"elsewhere", "slt-whatever"};
         },
         "knows no network \"elsewhere\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty cloud. The database is closed before its files are
        // deleted, and SetUp then opens a new one and returns to device A.
        Cloud::Close();
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        SetUp();
        const AuthCredential credential = c.prepare(*this);
        // The state is recorded only after the case's preparation, so that the sign-ins made there
        // do not count as changes made by the link.
        const AuthResult before = AccountService::CurrentUser();
        auto cloudBefore = test::Contents(folder_.Path());
        const AuthResult linked = AccountService::LinkWithCredential(credential);
        EXPECT_FALSE(linked.Ok());
        EXPECT_NE(linked.error.find(c.error), std::string::npos) << linked.error;
        // Searching for an empty string finds it at 0, so this check needs each case to supply a
        // token that is not empty.
        EXPECT_EQ(linked.error.find(credential.token), std::string::npos) << "the token is never shown";
        const AuthResult after = AccountService::CurrentUser();
        EXPECT_EQ(after.user.has_value(), before.user.has_value());
        // In the case with no user signed in both results are empty, and there are no providers to
        // compare.
        if (after.user && before.user) {
            EXPECT_EQ(after.user->providers.size(), before.user->providers.size());
        }
        auto cloudAfter = test::Contents(folder_.Path());
        // A reader marks its place in the shared-memory index; that is no change of the cloud.
        for (auto* contents : {&cloudBefore, &cloudAfter}) std::erase_if(*contents, [](const auto& f) { return f.first.ends_with("-shm"); });
        // Compares the bytes of all remaining files, those of the device folders included, so a
        // refused link may leave no half-written link or account behind.
        EXPECT_EQ(cloudAfter, cloudBefore);
    }
}

TEST_F(AccountServiceTest, ALinkWhoseAccountNeverHeardOfItIsMendedByTheNextSignIn) {
    // As a kill between the link's two writes leaves it: the link names the user, the user lacks it.
    const AuthUser user = Signed(AccountService::SignInAnonymously());
    const SocialLogin::Profile ann = SocialLogin::ProfileOf("Ann");
    // A link document is named by network and network user id, joined with a dash, and its Uid
    // field names the account it leads to.
    Put(std::string(AccountService::kLinks) + "/" + SocialLogin::kProviderId + "-" + ann.userId, CloudValue{{"Uid", user.uid}});
    Device("B");
    // Sign-in follows the link to the user, finds the network missing from the account and adds
    // it, rather than making a second user for Ann.
    const AuthUser there = Signed(AccountService::SignInWithCredential(Credential("Ann")));
    EXPECT_EQ(there.uid, user.uid);
    ASSERT_EQ(there.providers.size(), 1u);
    EXPECT_FALSE(there.isAnonymous);
    Device("A");
    // Device A took no part in the mending, so it can only see the provider if device B's sign-in
    // wrote it to the cloud.
    EXPECT_EQ(Signed(AccountService::CurrentUser()).providers.size(), 1u) << "the account itself was mended";
}

TEST_F(AccountServiceTest, TokensAreNeverKeptAnywhere) {
    const AuthCredential credential = Credential("Ann");
    Signed(AccountService::SignInWithCredential(credential));
    Device("B");
    Signed(AccountService::SignInAnonymously());
    Signed(AccountService::LinkWithCredential(Credential("Bo")));
    // Closed first, so that the search below reads the files as they are left behind once the
    // cloud is no longer in use.
    Cloud::Close();
    for (const auto& [file, bytes] : test::Contents(folder_.Path())) {
        EXPECT_EQ(bytes.find(credential.token), std::string::npos) << file;
        // The prefix shared by the tokens catches Bo's too, which was not kept in a variable to
        // search for.
        EXPECT_EQ(bytes.find("slt-"), std::string::npos) << file;
    }
    // Skips the 4 characters of the prefix, so the masked form may show "slt-" but not the rest of
    // the token.
    EXPECT_EQ(credential.Masked().find(credential.token.substr(4)), std::string::npos) << credential.Masked();
    std::string error;
    ASSERT_TRUE(Cloud::OpenLocal(folder_ / "cloud.db", 1, error)) << error;
}

TEST_F(AccountServiceTest, ADeviceFileThatDoesNotReadIsNamedAndKeptAside) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The cases cover text that does not parse, JSON of the wrong shape, an id that would step out
    // of its collection when put in a path, a text of 5011 bytes against a limit of 4096, and a
    // well-formed id that leads nowhere.
    const Case cases[] = {
        {"not JSON", "{\"Uid\": ", "not JSON"},
        {"no id", "{}", "Uid: expected text"},
        {"an id that is no path segment", "{\"Uid\": \"../Users/p1\"}", "Uid:"},
        {"a list", "[1, 2]", "Uid: expected text"},
        {"too large", "{\"Uid\": \"" + std::string(5000, 'a') + "\"}", "more than 4096 bytes"},
        {"an id the cloud has no account of", "{\"Uid\": \"nobody\"}", "the cloud has no account Accounts/nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, its kept-aside copy included. Otherwise the next copy
        // could not be expected under the number 1.
        for (const auto& entry : fs::directory_iterator(folder_ / "A")) fs::remove(entry.path());
        test::Put(DeviceFile("A"), c.text);
        const AuthResult current = AccountService::CurrentUser();
        EXPECT_FALSE(current.Ok());
        EXPECT_NE(current.error.find(c.reason), std::string::npos) << current.error;
        // CurrentUser only reports the problem. Moving the file aside is left to the next sign-in,
        // which needs the place for its own.
        EXPECT_EQ(test::Contents(folder_ / "A").at(AccountService::kDeviceFile), c.text) << "a read changes nothing";
        // A sign-in keeps what it cannot read beside its own.
        const AuthUser signedIn = Signed(AccountService::SignInAnonymously());
        EXPECT_EQ(Signed(AccountService::CurrentUser()).uid, signedIn.uid);
        // The file naming "nobody" reads well and only its account is missing, so no kept-aside
        // copy is expected for it.
        if (std::string(c.reason).find("the cloud has no account") == std::string::npos) {
            EXPECT_EQ(test::Contents(folder_ / "A").at(std::string(AccountService::kDeviceFile) + ".corrupt-1"), c.text);
        }
    }
}

TEST_F(AccountServiceTest, AnAccountThatDoesNotReadIsNamedAndLeftAlone) {
    // Signing in through a network gives the account one provider entry, which the cases below
    // spoil or copy.
    const AuthUser user = Signed(AccountService::SignInWithCredential(Credential("Ann")));
    const std::string path = std::string(AccountService::kAccounts) + "/" + user.uid;
    const CloudValue good = *Cloud::Store()->Get(path).document;
    struct Case {
        const char* name;
        // Changes one thing in a copy of the good document, in place.
        std::function<void(CloudValue&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"a name that is a number", [](CloudValue& d) { d["DisplayName"] = 5; }, "DisplayName: expected text"},
        {"a name with a control character", [](CloudValue& d) { d["DisplayName"] = "a\x1b[2Jb"; }, "DisplayName: a control character"},
        {"a name too long", [](CloudValue& d) { d["DisplayName"] = std::string(300, 'x'); }, "DisplayName: more than 256 bytes"},
        {"providers that are no list", [](CloudValue& d) { d["Providers"] = "facebook"; }, "Providers: expected a list"},
        {"a provider that is no entry", [](CloudValue& d) { d["Providers"][0] = 3; }, "Providers[0]: expected an entry"},
        {"a provider id that is no path segment", [](CloudValue& d) { d["Providers"][0]["Uid"] = "a/b"; }, "Providers[0].Uid:"},
        {"one network twice", [](CloudValue& d) { d["Providers"].push_back(d["Providers"][0]); }, "is linked twice"},
        {"too many providers",
         [](CloudValue& d) {
             // Nine more entries beside Ann's make ten, above the limit of 8. Each has its own
             // ProviderId, so the refusal is for the number of entries and not for a network
             // linked twice.
             for (int i = 0; i < 9; ++i) d["Providers"].push_back({{"ProviderId", "p" + std::to_string(i)}, {"Uid", "u"}});
         },
         "more than 8 entries"},
        {"a photo that is a list", [](CloudValue& d) { d["PhotoUrl"] = CloudValue::array({1, 2}); }, "PhotoUrl: expected text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the good document, so that the faults of earlier cases do not add up
        // and each reason has a single cause.
        CloudValue spoilt = good;
        c.spoil(spoilt);
        Put(path, spoilt);
        const AuthResult current = AccountService::CurrentUser();
        EXPECT_FALSE(current.Ok());
        EXPECT_NE(current.error.find(c.reason), std::string::npos) << current.error;
        // The error has to name the document as well as the field, so that the account can be
        // found and mended by hand.
        EXPECT_NE(current.error.find(path), std::string::npos) << current.error;
        // Calls that would write are refused as well. If they went on from a half-read account,
        // they would save over data that could still be recovered.
        EXPECT_FALSE(AccountService::UpdateProfile("x", "").Ok());
        EXPECT_FALSE(AccountService::SignInWithCredential(Credential("Ann")).Ok());
        EXPECT_EQ(*Cloud::Store()->Get(path).document, spoilt) << "left as it was";
    }
}

TEST_F(AccountServiceTest, WithoutACloudEveryCallFails) {
    // Signed in while the cloud is still open, so the failures below come from the closed cloud
    // and not from a device without a user.
    Signed(AccountService::SignInAnonymously());
    Cloud::Close();
    // The credentials are made inside the calls, after the cloud is closed: the social login works
    // without it, and only the account service fails.
    const std::function<AuthResult()> calls[] = {
        [] { return AccountService::SignInAnonymously(); },
        [] { return AccountService::SignInWithCredential(Credential("Ann")); },
        [] { return AccountService::LinkWithCredential(Credential("Ann")); },
        [] { return AccountService::UpdateProfile("Ann", ""); },
        [] { return AccountService::CurrentUser(); },
    };
    for (const auto& call : calls) {
        const AuthResult result = call();
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find("out of reach"), std::string::npos) << result.error;
    }
    std::string error;
    // Leaves the fixture with an open cloud, as SetUp did.
    ASSERT_TRUE(Cloud::OpenLocal(folder_ / "cloud.db", 1, error)) << error;
}

TEST(SocialLoginTest, APickedAccountIsTheSameNetworkUserEveryTimeAndACancelGivesNoToken) {
    SocialLogin::LoginResult last;
    const auto logIn = [&] { SocialLogin::LogIn({"public_profile"}, [&](const SocialLogin::LoginResult& r) { last = r; }); };
    // No account has been picked yet, and the login then ends as cancelled instead of waiting for
    // someone. This needs a start with no pick left over.
    logIn();
    EXPECT_TRUE(last.cancelled) << "nobody at the screen closes it";
    EXPECT_TRUE(last.accessToken.empty());
    EXPECT_FALSE(SocialLogin::IsLoggedIn());

    ASSERT_TRUE(SocialLogin::Pick("Ann"));
    // One Pick serves both logins here; it is not used up by the first.
    logIn();
    const std::string first = last.accessToken;
    logIn();
    EXPECT_NE(last.accessToken, first) << "each login its own token";
    // The first token is still accepted after the second login, and both lead to the same network
    // user.
    EXPECT_EQ(SocialLogin::Verify(first)->userId, SocialLogin::Verify(last.accessToken)->userId);
    EXPECT_EQ(SocialLogin::Verify(first)->name, "Ann");
    EXPECT_EQ(last.grantedPermissions, std::vector<std::string>{"public_profile"});
    // Names are told apart by case, so "Ann" and "ann" are two network users.
    EXPECT_NE(SocialLogin::ProfileOf("Ann").userId, SocialLogin::ProfileOf("ann").userId);
    EXPECT_FALSE(SocialLogin::Verify("slt-never-issued"));
    // Looks for the 8 characters after the prefix, the first part of a token that tells it from
    // others.
    EXPECT_EQ(SocialLogin::Mask(first).find(first.substr(4, 8)), std::string::npos) << SocialLogin::Mask(first);
    // A short text is not shown even in part; only its length is given.
    EXPECT_EQ(SocialLogin::Mask("abc"), "...(3 characters)");

    SocialLogin::Cancel();
    logIn();
    EXPECT_TRUE(last.cancelled);
    // Cancelled logins count too: one before any pick, two as Ann and one after Cancel make 4. The
    // count has to stand at zero when the test begins.
    EXPECT_EQ(SocialLogin::LoginCalls(), 4);
}

TEST(SocialLoginTest, AnAccountNameIsShortPrintableText) {
    // The limit is inclusive: 64 letters pass and 65 do not. Letters beyond ASCII are allowed,
    // while a lone 0xFF byte, which is not valid UTF-8, is refused, as are control characters and
    // names of nothing but spaces.
    const std::pair<std::string, bool> names[] = {
        {"Ann", true},           {"Zoë Ünal", true},        {"", false},
        {"   ", false},          {std::string(65, 'a'), false}, {std::string(64, 'a'), true},
        {"tab\there", false},    {"bad\xff", false},        {"esc\x1b[0m", false},
    };
    for (const auto& [name, ok] : names) {
        // CheckAccountName returns the reason for a refusal, so empty text means the name is good.
        // Pick has to come to the same verdict for each name.
        EXPECT_EQ(SocialLogin::CheckAccountName(name).empty(), ok) << name;
        EXPECT_EQ(SocialLogin::Pick(name), ok) << name;
    }
}

}  // namespace
}  // namespace gatehold::platform
