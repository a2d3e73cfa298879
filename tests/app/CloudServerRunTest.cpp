// A run and the cloud commands pointed at a PostgreSQL server that cannot serve: the run plays
// offline with a warning, a command fails naming the server, and no password is ever shown.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/Log.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/cloud/CloudUnderTest.h"

namespace gatehold {
namespace {

// A loopback port nothing listens on.
int FreePort() {
    // Binds a socket to port 0, which lets the system pick a free port, reads the choice back and
    // closes the socket. As it never listens, a later connection to that port finds nobody.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The size goes in as the room available and comes back as the size written, so it has to be
    // set before the call.
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

class CloudServerRunTest : public ::testing::Test {
protected:
    // The commands run in this process, so their warnings reach this sink. It holds `this`, and
    // the destructor has to remove it before `warnings` goes away.
    CloudServerRunTest() {
        sink_ = platform::Log::AddSink([this](platform::LogLevel level, const std::string& line) {
            if (level == platform::LogLevel::Warning) warnings += line + "\n";
        });
    }
    ~CloudServerRunTest() override { platform::Log::RemoveSink(sink_); }
    std::string warnings;
    test::TempFolder folder;

private:
    int sink_ = 0;
};

constexpr const char* kPassword = "Pa55wordNeverShown";

TEST_F(CloudServerRunTest, AnUnreachableServerPlaysOfflineWithAWarningAndNoPassword) {
    // The form in which messages name a server: address and database, without user or password.
    // The URI below takes the part before the comma, so both speak of the same port.
    const std::string where = "127.0.0.1:" + std::to_string(FreePort()) + ", database cloud";
    const std::string uri = "postgresql://gatehold:" + std::string(kPassword) + "@" + where.substr(0, where.find(',')) + "/cloud";
    const test::ProgramResult played = test::Gatehold({"play", "pvp", "--autoplay", "--data", (folder / "data").string(), "--cloud",
                                                       uri, "--seed", "5", "--now", "2026-12-25T10:00:00Z"});
    // An unreachable cloud does not fail a run: it exits 0 with the coach as opponent and says why
    // in a warning. The cloud commands below have nothing to do without the server and exit 2.
    EXPECT_EQ(played.code, 0) << played.err;
    EXPECT_NE(played.out.find(": the coach plays\n"), std::string::npos) << played.out.substr(0, 800);
    EXPECT_NE(played.out.find("match: opponent: Coach"), std::string::npos) << played.out.substr(0, 800);
    EXPECT_NE(warnings.find("No cloud in this run: cannot reach the cloud server " + where + ": "), std::string::npos) << warnings;
    for (const char* command : {"list", "get"}) {
        std::vector<std::string> args = {"cloud", command};
        // `list` does without a path, while `get` needs one.
        if (std::string(command) == "get") args.push_back("Users/p");
        args.insert(args.end(), {"--cloud", uri});
        const test::ProgramResult listed = test::Gatehold(args);
        EXPECT_EQ(listed.code, 2) << command;
        EXPECT_EQ(listed.err.rfind("gatehold: --cloud: cannot reach the cloud server " + where + ": ", 0), 0u) << listed.err;
        EXPECT_EQ(listed.out.find(kPassword), std::string::npos) << command;
        EXPECT_EQ(listed.err.find(kPassword), std::string::npos) << command;
    }
    EXPECT_EQ(played.out.find(kPassword), std::string::npos);
    EXPECT_EQ(played.err.find(kPassword), std::string::npos);
    // The log is searched as well as the two outputs, since the warning about the server is
    // written from the same URI.
    EXPECT_EQ(warnings.find(kPassword), std::string::npos);
}

TEST_F(CloudServerRunTest, AServerUriThatDoesNotParseIsABadOption) {
    // The bracket that opens the IPv6 address is never closed, so the URI cannot be split into its
    // parts. That is a bad option and ends the run with 2, where an unreachable server would let
    // it play offline. The message leaves the URI out, as it holds the password.
    const std::string uri = "postgresql://gatehold:" + std::string(kPassword) + "@[::1:5432/cloud";
    const test::ProgramResult played =
        test::Gatehold({"play", "pvp", "--autoplay", "--data", (folder / "data").string(), "--cloud", uri});
    EXPECT_EQ(played.code, 2);
    EXPECT_NE(played.err.find("gatehold: --cloud: the cloud server URI does not parse\n"), std::string::npos) << played.err;
    EXPECT_EQ(played.err.find(kPassword), std::string::npos);
}

TEST_F(CloudServerRunTest, AWrongPasswordIsRefusedWithoutShowingEither) {
    test::PgTestDatabase database;
    // The rest needs a server that is there; without one the test stops here.
    ASSERT_FALSE(database.Uri().empty());
    const std::string& good = database.Uri();
    // The search starts 3 past the `://`, so it skips the scheme's colon and finds the one between
    // user and password. The password runs from there to the `@`.
    const size_t colon = good.find(':', good.find("://") + 3);
    const size_t at = good.find('@');
    const std::string password = good.substr(colon + 1, at - colon - 1);
    // Only the password is exchanged; user, server and database stay as they were, so nothing else
    // can cause the refusal.
    const std::string wrong = good.substr(0, colon + 1) + kPassword + good.substr(at);
    const test::ProgramResult listed = test::Gatehold({"cloud", "list", "--cloud", wrong});
    EXPECT_EQ(listed.code, 2);
    EXPECT_NE(listed.err.find("password authentication failed"), std::string::npos) << listed.err;
    EXPECT_NE(listed.err.find("database " + database.Name()), std::string::npos) << listed.err;
    // Both are looked for: the one that was sent and the real one of the test database.
    for (const std::string& secret : {password, std::string(kPassword)}) {
        EXPECT_EQ(listed.err.find(secret), std::string::npos);
        EXPECT_EQ(listed.out.find(secret), std::string::npos);
    }
    // The untouched URI works, which shows that the server was up and the password was the reason.
    EXPECT_EQ(test::Gatehold({"cloud", "list", "--cloud", good}).out, "no collections\n");
}

}  // namespace
}  // namespace gatehold
