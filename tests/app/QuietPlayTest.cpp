// `play --quiet` prints the result line and errors only: the log's console, which the services'
// start-up and the notification schedule write to, stays silent below errors.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

struct Printed {
    test::ProgramResult program;
    std::string console;
};

// The command with the log's console on, as the program has it, and what reached standard error.
Printed WithConsole(const std::vector<std::string>& command) {
    platform::Log::SetConsole(true);
    testing::internal::CaptureStderr();
    Printed printed{test::Gatehold(command), ""};
    platform::Log::Info("after the command");
    printed.console = testing::internal::GetCapturedStderr();
    platform::Log::SetConsole(false);
    return printed;
}

TEST(QuietPlayTest, AQuietMatchPrintsItsResultLineAndNothingElse) {
    const test::TempFolder data;
    const std::vector<std::string> play = {"play", "pvp", "--data", data.Path().string(), "--seed", "5", "--now",
                                           "2026-12-20T10:00:00Z"};
    const Printed loud = WithConsole(play);
    ASSERT_EQ(loud.program.code, 0) << loud.program.err;
    EXPECT_NE(loud.console.find("[info] RemoteConfig configured and ready!"), std::string::npos)
        << "a match that is not quiet logs the services' start-up:\n"
        << loud.console;

    std::vector<std::string> quietPlay = play;
    quietPlay.push_back("--quiet");
    const Printed quiet = WithConsole(quietPlay);
    ASSERT_EQ(quiet.program.code, 0) << quiet.program.err;
    EXPECT_EQ(quiet.program.out.rfind("result: ", 0), 0u) << quiet.program.out;
    EXPECT_EQ(quiet.program.out.find('\n'), quiet.program.out.size() - 1) << "one line";
    EXPECT_EQ(quiet.program.err, "");
    EXPECT_EQ(quiet.console, "[info] after the command\n") << "and the console is as loud as before once it is done";
}

// A record the check mends: a loud play says what it mended, a quiet one keeps it to itself.
TEST(QuietPlayTest, AQuietMatchLeavesTheRecordsMendsUnsaid) {
    const test::TempFolder data;
    const std::string record = (data.Path() / "record.json").string();
    test::Put(record,
              R"({"PlayerName": "MossyNewt", "Trophy": -5, "DeckPower": 10.5, "MapSkin": 0, "Version": 1,
                  "Deck": [{"Id": 101, "Class": 1}], "LineUp": [{"Id": 101, "Class": 1}], "Actions": []})");
    const std::vector<std::string> play = {"play", "pvp", "--data", data.Path().string(), "--seed", "5", "--now",
                                           "2026-12-20T10:00:00Z", "--opponent", record};
    const test::ProgramResult loud = test::Gatehold(play);
    ASSERT_EQ(loud.code, 0) << loud.err;
    EXPECT_NE(loud.err.find("gatehold: --opponent: mended: Trophy: -5 read as 0"), std::string::npos) << loud.err;

    std::vector<std::string> quietPlay = play;
    quietPlay.push_back("--quiet");
    const test::ProgramResult quiet = test::Gatehold(quietPlay);
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out.rfind("result: ", 0), 0u) << quiet.out;
}

}  // namespace
}  // namespace gatehold
