// `gatehold account`: signing devices in and linking a network as a player would, two devices of
// one cloud meeting as one user, what a refused option leaves (nothing), and files that do not
// read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/AccountService.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using test::Gatehold;
using test::ProgramResult;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The user id a command printed.
std::string UserId(const std::string& out) {
    // The six characters of "user: " are skipped and the text runs to the end of the line: in
    // "user: ab\n" the newline is at 8, so the length is 8 - 0 - 6 = 2. If no newline follows, the
    // length is huge and substr stops at the end of the text. Output without a user line gives an
    // empty id.
    const size_t at = out.find("user: ");
    if (at == std::string::npos) return {};
    return out.substr(at + 6, out.find('\n', at) - at - 6);
}

// Each device name is a data folder of its own inside one temporary folder, while the devices
// share a single cloud file; that sharing is what lets two of them meet as one user. gtest builds
// a new fixture for each test, so no device or cloud carries over between tests.
class AccountCommandTest : public ::testing::Test {
protected:
    std::string Data(const std::string& name) const { return (folder_ / name).string(); }
    std::string Cloud() const { return (folder_ / "shared.db").string(); }
    // The folder options go after the caller's arguments, so a test lists just the verb, the type
    // and the answer: Account("A", {"show"}) runs account show --data <folder>/A --cloud
    // <folder>/shared.db.
    ProgramResult Account(const std::string& device, std::vector<std::string> args) const {
        args.insert(args.begin(), "account");
        for (const std::string& extra : {std::string("--data"), Data(device), std::string("--cloud"), Cloud()}) args.push_back(extra);
        return Gatehold(args);
    }

    test::TempFolder folder_;
};

TEST_F(AccountCommandTest, AnAnonymousDeviceLinksItsNetworkAndAnotherDeviceSignsInAsTheSameUser) {
    const ProgramResult shownNew = Account("A", {"show"});
    EXPECT_EQ(shownNew.code, 0) << shownNew.err;
    EXPECT_EQ(shownNew.out, "user: none: this device has signed no one in\n");
    EXPECT_FALSE(fs::exists(Cloud())) << "a show makes no cloud";

    const ProgramResult anonymous = Account("A", {"login", "anonymous"});
    ASSERT_EQ(anonymous.code, 0) << anonymous.err;
    // The id is not known beforehand, so it is read from the first login and built into the
    // expected texts below; comparing the whole output still pins every other line.
    const std::string uid = UserId(anonymous.out);
    EXPECT_EQ(anonymous.out, "signed in anonymously\nuser: " + uid + "\nanonymous: yes\nlinked: none\ndisplay name: none\n");

    // The link must keep the id while ending the anonymous state. Device B's login below depends
    // on this link having reached the shared cloud.
    const ProgramResult linked = Account("A", {"link", "facebook", "--social-login", "Ann Lee"});
    ASSERT_EQ(linked.code, 0) << linked.err;
    EXPECT_EQ(linked.out, "linked facebook\nuser: " + uid + "\nanonymous: no\nlinked: facebook\ndisplay name: \"Ann Lee\"\n");

    // B has no user yet, so the same facebook account name is what leads it to A's user.
    const ProgramResult other = Account("B", {"login", "facebook", "--social-login", "Ann Lee"});
    ASSERT_EQ(other.code, 0) << other.err;
    EXPECT_EQ(other.out, "signed in with facebook\nuser: " + uid + "\nanonymous: no\nlinked: facebook\ndisplay name: \"Ann Lee\"\n");
    // Another account name must give another id, which shows that the match above came from the
    // name and not merely from the shared cloud.
    const ProgramResult stranger = Account("C", {"login", "facebook", "--social-login", "Bo"});
    ASSERT_EQ(stranger.code, 0) << stranger.err;
    EXPECT_NE(UserId(stranger.out), uid);
    EXPECT_TRUE(Has(stranger.out, "display name: \"Bo\"\n")) << stranger.out;

    // A run of its own, so the user has to come from what B's login stored. The output lacks the
    // "signed in with" line, since nothing was signed in here.
    const ProgramResult shown = Account("B", {"show"});
    EXPECT_EQ(shown.code, 0);
    EXPECT_EQ(shown.out, "user: " + uid + "\nanonymous: no\nlinked: facebook\ndisplay name: \"Ann Lee\"\n");
    // The accounts are the cloud's, beside the game's documents.
    const ProgramResult listed = Gatehold({"cloud", "list", "--cloud", Cloud()});
    EXPECT_TRUE(Has(listed.out, "Accounts\n")) << listed.out;
    // Searches the bytes of every file the runs left, the devices' folders and the cloud file
    // alike.
    for (const auto& [file, bytes] : test::Contents(folder_.Path())) EXPECT_FALSE(Has(bytes, "slt-")) << file << " keeps a token";
}

TEST_F(AccountCommandTest, ALoginOrLinkThatGivesNoUserSaysWhyAndLeavesTheDeviceAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // on the same device, first; empty: nothing
        std::vector<std::string> args;
        const char* why;
        const char* userAfter;  // the user line printed after it
    };
    // The first four cases start with no user and must still print "user: none". The last two sign
    // in first, and their final column is a line of that earlier user: after the refused link to
    // "Bo" the display name is still "Ann".
    const Case cases[] = {
        {"the player closes the login", {}, {"login", "facebook", "--social-login", "cancel"},
         "account login facebook gave no user: no facebook credential: the player closed the facebook login", "user: none"},
        {"google has no sign-in here", {}, {"login", "google"}, "no google credential: this device has no google sign-in", "user: none"},
        {"apple has no sign-in here", {}, {"login", "apple"}, "this device has no apple sign-in", "user: none"},
        {"a link with no one signed in", {}, {"link", "facebook", "--social-login", "Ann"}, "no user is signed in on this device",
         "user: none"},
        {"an anonymous link", {"login", "anonymous"}, {"link", "anonymous"}, "an anonymous sign-in has nothing to link", "anonymous: yes"},
        {"a second network account", {"login", "facebook", "--social-login", "Ann"}, {"link", "facebook", "--social-login", "Bo"},
         "has a facebook account linked already", "display name: \"Ann\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the array, so the subtraction gives the case's
        // position, 0 to 5, and each case gets a fresh device folder. A copy of the case would
        // have no such position.
        const std::string device = "case-" + std::to_string(&c - cases);
        if (!c.before.empty()) {
            ASSERT_EQ(Account(device, c.before).code, 0);
        }
        const ProgramResult run = Account(device, c.args);
        // Code 1 means the command ran and gave no user; arguments refused up front give 2, as the
        // next test expects.
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(Has(run.err, c.why)) << run.err;
        EXPECT_TRUE(Has(run.out, c.userAfter)) << run.out;
        // Only the standard output is searched, because an error text may itself hold "signed in
        // ", as the one for a link with no user does.
        EXPECT_FALSE(Has(run.out, "signed in ") || Has(run.out, "linked facebook")) << run.out;
    }
    // A network account someone else has is not theirs to link.
    ASSERT_EQ(Account("owner", {"login", "facebook", "--social-login", "Cy"}).code, 0);
    // The owner's login has to come before the guest's link, so that the account "Cy" already
    // belongs to someone.
    ASSERT_EQ(Account("guest", {"login", "anonymous"}).code, 0);
    const ProgramResult taken = Account("guest", {"link", "facebook", "--social-login", "Cy"});
    EXPECT_EQ(taken.code, 1);
    EXPECT_TRUE(Has(taken.err, "that facebook account is linked to another user already")) << taken.err;
    // The guest stays on its own anonymous user and is not moved over to the owner's.
    EXPECT_TRUE(Has(taken.out, "anonymous: yes\n")) << taken.out;
}

TEST_F(AccountCommandTest, AnUnusableTypeOrAnswerIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        std::vector<std::string> args;
        const char* why;
    };
    // Types are matched by exact case, so "Facebook" is unknown. The answer option is required for
    // facebook and refused for an anonymous login, and its text may be neither empty nor hold
    // control characters.
    const Case cases[] = {
        {{"login", "steam"}, "unknown TYPE \"steam\"; the known ones are anonymous, google, facebook, apple"},
        {{"link", "Facebook", "--social-login", "Ann"}, "unknown TYPE \"Facebook\""},
        {{"login", "facebook"}, "--social-login NAME|cancel is needed"},
        {{"login", "anonymous", "--social-login", "Ann"}, "--social-login answers the facebook login only"},
        {{"login", "facebook", "--social-login", ""}, "--social-login: an account name is empty"},
        {{"login", "facebook", "--social-login", "a\x1b[2Jb"}, "no control characters"},
        {{"login", "anonymous", "--cloud", "postgresql://[bad"}, "--cloud: the cloud server URI does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = c.args;
        // The command line is put together here and not through Account, which would append a
        // second --cloud to the case that brings its own.
        args.insert(args.begin(), "account");
        for (const std::string& extra : {std::string("--data"), Data("refused")}) args.push_back(extra);
        // The shared cloud is added only when the case names none, so the badly formed URI is the
        // one cloud its run sees.
        if (std::find(args.begin(), args.end(), "--cloud") == args.end()) args.insert(args.end(), {"--cloud", Cloud()});
        const ProgramResult run = Gatehold(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(Has(run.err, c.why)) << run.err;
        // All the cases name the same folder and cloud file, so this also relies on the earlier
        // cases having created neither.
        EXPECT_FALSE(fs::exists(folder_ / "refused"));
        EXPECT_FALSE(fs::exists(Cloud()));
    }
}

TEST_F(AccountCommandTest, ADeviceFileThatDoesNotReadIsNamedAndALoginKeepsItAside) {
    // The login creates the device's folder and file, which the test then overwrites with bad
    // content.
    ASSERT_EQ(Account("A", {"login", "anonymous"}).code, 0);
    const fs::path file = folder_ / "A" / platform::AccountService::kDeviceFile;
    // This is well-formed JSON with a number where the id's text belongs, so the error can name
    // the field as well as the file.
    test::Put(file, "{\"Uid\": 7}");
    const ProgramResult shown = Account("A", {"show"});
    EXPECT_EQ(shown.code, 1);
    EXPECT_TRUE(Has(shown.err, "the signed-in user's file " + file.string() + " does not read: Uid: expected text")) << shown.err;
    // A file that does not read must not pass for a device with no user: the link fails with the
    // read error instead.
    const ProgramResult linked = Account("A", {"link", "facebook", "--social-login", "Ann"});
    EXPECT_EQ(linked.code, 1);
    EXPECT_TRUE(Has(linked.err, "does not read")) << linked.err;

    const ProgramResult login = Account("A", {"login", "anonymous"});
    EXPECT_EQ(login.code, 0) << login.err;
    // The old bytes must survive unchanged under the new name. If that file is missing, at()
    // throws and the test fails.
    EXPECT_EQ(test::Contents(folder_ / "A").at(std::string(platform::AccountService::kDeviceFile) + ".corrupt-1"), "{\"Uid\": 7}");

    // A signed-in device whose cloud file is elsewhere cannot say who its user is.
    const ProgramResult away = Gatehold({"account", "show", "--data", Data("A"), "--cloud", (folder_ / "none.db").string()});
    // The login above left device A with a readable file again, so this failure comes from the
    // cloud path alone. The check below makes sure that asking did not create a cloud there.
    EXPECT_EQ(away.code, 1);
    EXPECT_TRUE(Has(away.err, "no cloud file")) << away.err;
    EXPECT_FALSE(fs::exists(folder_ / "none.db"));
}

}  // namespace
}  // namespace gatehold::app
