// The shipped screens read as texts, not as their keys, on the first run on a data folder and on
// every later one (whose save block is loaded, not made).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-20T10:00:00Z";

// Every screen a run reaches today: the main screen, and the no-connection dialog over it.
constexpr const char* kMainScreens =
    "dump\n"
    "network off\n"
    "seconds 3\n"
    "dump\n"
    "network on\n"
    "seconds 3\n"
    "dump\n";

// Every screen of a match against a recorded player, from the moment the search has handed
// over: the boss roulette, the match view and its HUD before and after a hero is bought, the
// no-connection dialog over the match, the surrender dialog, what shows once the match is given
// up, and the results.
constexpr const char* kMatchScreens =
    "seconds 1\n"
    "dump\n"
    "seconds 6\n"
    "dump\n"
    "tap Ingame/PVP/Deck/Hero0/Buy\n"
    "frames 2\n"
    "dump\n"
    "network off\n"
    "seconds 3\n"
    "dump\n"
    "network on\n"
    "seconds 3\n"
    "tap Ingame/Surrender\n"
    "frames 30\n"
    "dump\n"
    "tap Surrender/Panel/Yes\n"
    "seconds 3\n"
    "dump\n"
    "wait-for Endgame/Next\n"
    "dump\n";

// A new player's way to the main screen's own match: the name dialog, the search, the results and
// the main screen they hand back to.
constexpr const char* kFirstMatch =
    "dump\n"
    "type AskName/Panel/Name Ada\n"
    "tap AskName/Panel/Confirm\n"
    "frames 1\n"
    "tap Main/PVP\n"
    "frames 2\n"
    "dump\n"
    "wait-for Endgame/Next\n"
    "dump\n"
    "tap Endgame/Next\n"
    "frames 2\n"
    "dump\n";

// A recorded player to play against: the coach offers no surrender.
constexpr const char* kRecord =
    R"({"PlayerName": "MossyNewt", "Trophy": 1000, "DeckPower": 10.5, "MapSkin": 0, "Version": 1,
        "Deck": [{"Id": 101, "Class": 1}, {"Id": 104, "Class": 1}], "LineUp": [{"Id": 101, "Class": 1}, {"Id": 104, "Class": 1}],
        "Actions": []})";


class ShippedTextsRunTest : public ::testing::Test {
protected:
    test::ProgramResult Run(const std::vector<std::string>& command, const std::string& script) {
        const fs::path file = folder_ / "script.txt";
        test::Put(file, script);
        std::vector<std::string> args = command;
        for (const std::string& a : {std::string("--data"), (folder_ / "data").string(), std::string("--now"),
                                     std::string(kNow), std::string("--script"), file.string()})
            args.push_back(a);
        return test::Gatehold(args);
    }

    test::TempFolder folder_;
};

TEST_F(ShippedTextsRunTest, NoShippedScreenShowsATextKeyOnTheFirstRunOrAnyLaterOne) {
    struct Case {
        const char* what;
        std::vector<std::string> command;
        const char* script;
        size_t dumps;
    };
    const std::string record = (folder_ / "record.json").string();
    test::Put(record, kRecord);
    const Case cases[] = {
        {"run", {"run"}, kMainScreens, 3},
        {"play", {"play", "pvp", "--seed", "5", "--opponent", record}, kMatchScreens, 7},
    };
    for (const Case& c : cases) {
        for (const char* which : {"first run", "second run", "third run"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + which);
            const test::ProgramResult r = Run(c.command, c.script);
            ASSERT_EQ(r.code, 0) << r.err;
            const std::vector<std::string> dumps = test::ScriptDumps(r.out);
            ASSERT_EQ(dumps.size(), c.dumps) << r.out;
            for (const std::string& dump : dumps) EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;
            if (c.dumps == 7) {
                EXPECT_NE(dumps[1].find("text \"Wave 1\""), std::string::npos) << dumps[1];
                EXPECT_NE(dumps[3].find("dialog InternetCheck"), std::string::npos) << dumps[3];
                EXPECT_NE(dumps[4].find("dialog Surrender"), std::string::npos) << dumps[4];
                EXPECT_NE(dumps[6].find("view Endgame"), std::string::npos) << dumps[6];
            }
        }
    }
}

TEST_F(ShippedTextsRunTest, ANewPlayersWayThroughTheNameTheSearchAndTheResultsShowsNoTextKey) {
    const test::ProgramResult r = Run({"run", "--seed", "5"}, kFirstMatch);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    for (const std::string& dump : dumps) EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;
    EXPECT_NE(dumps[0].find("dialog AskName"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[1].find("dialog FindOpponent"), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[2].find("view Endgame"), std::string::npos) << dumps[2];
    EXPECT_NE(dumps[3].find("view Main"), std::string::npos) << dumps[3];
    EXPECT_NE(dumps[3].find("text \"Ada\""), std::string::npos) << dumps[3];
}

}  // namespace
}  // namespace gatehold
