// `gatehold play pvp --realtime FILE` over a content copy with the real-time switch on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// Runs a pvp match against a scripted lobby file and reads the trace on standard output. Seed and
// start time are fixed, so the runs differ only in the lobby, the content folder and the saved
// progress.
class RealtimePlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped content has the switch off, so it is turned on in a copy made for the test.
        content_.Edit("GameConfig", [](nlohmann::json& config) { config["usePhoton"] = true; });
    }
    // An empty lobby text means that no --realtime option is passed at all. It is not written as
    // an empty file.
    test::ProgramResult Play(const std::string& lobby, const fs::path& config) {
        // Progress goes into a subfolder, with the lobby file beside it. A test can then delete
        // the progress alone, or check that the program never created it.
        std::vector<std::string> args{"play", "pvp", "--data", (data_.Path() / "data").string(), "--config", config.string(),
                                      "--seed", "5", "--now", "2026-12-20T10:00:00Z"};
        if (!lobby.empty()) {
            test::Put(data_.Path() / "lobby.json", lobby);
            args.insert(args.end(), {"--realtime", (data_.Path() / "lobby.json").string()});
        }
        return test::Gatehold(args);
    }
    test::ProgramResult Play(const std::string& lobby) { return Play(lobby, content_.Path()); }
    static bool Has(const test::ProgramResult& run, const std::string& text) { return run.out.find(text) != std::string::npos; }
    // Returns the last line without its newline. For "a\nb\n", end is 2 and the newline before it
    // is at 1, so the result is one character from 2: "b". With a single line rfind gives npos,
    // and the unsigned arithmetic wraps round to start 0 and length end + 1.
    static std::string LastLine(const std::string& out) {
        const size_t end = out.find_last_not_of('\n');
        return out.substr(out.rfind('\n', end) + 1, end - out.rfind('\n', end));
    }

    test::ShippedContentCopy content_;
    test::TempFolder data_;
};

TEST_F(RealtimePlayRun, AnEmptyLobbyWaitsInARoomOfTwoThenFallsBackToTheCloud) {
    // No lobby file and a lobby without rooms must give the same course: create a room, wait,
    // disconnect, then search the cloud.
    for (const std::string& lobby : {std::string(), std::string(R"({"connect": true, "rooms": []})")}) {
        const test::ProgramResult run = Play(lobby);
        ASSERT_EQ(run.code, 0) << run.err;
        for (const char* seen : {"match: realtime: room list: 0 rooms", "match: realtime: room created",
                                 "match: realtime: waiting 3.00 s for an opponent", "match: realtime: nobody came: disconnecting",
                                 "match: realtime: disconnected: client request",
                                 "match: realtime: no real-time opponent: falling back to the cloud search", "match: search: "})
            EXPECT_TRUE(Has(run, seen)) << seen << "\n" << run.out;
        EXPECT_NE(run.out.find(" 1/2"), std::string::npos) << "a room of two";
        EXPECT_EQ(LastLine(run.out).rfind("result: mode=pvp ", 0), 0u) << run.out;
        // The second lobby must start from a fresh folder as the first did, not from the progress
        // of the match just played.
        fs::remove_all(data_.Path() / "data");
    }
}

TEST_F(RealtimePlayRun, AWaitingPlayerIsJoinedAndItsHeroesAreDecodedOrDropped) {
    // The sends cover one case each. The fields are big-endian 32-bit numbers: 00000007 is hero 7,
    // 00000078 is critical 120, and 00000068 in the last send is hero 104. The first has the right
    // 24 bytes but an unknown hero, so it is refused after decoding. The next two have 46 and 50
    // hex digits, 23 and 25 bytes, and are dropped for their length. None of them ends the match.
    const test::ProgramResult run = Play(R"({"connect": true, "rooms": [{"name": "Room 5", "players": 1, "sends": [
        {"at": 2.0, "hex": "000000070000000200000078000000030000000000000000"},
        {"at": 2.5, "hex": "0000000700000002000000780000000300000000000000"},
        {"at": 3.0, "hex": "00000007000000020000007800000003000000000000000000"},
        {"at": 3.5, "hex": "000000680000000200000078000000030000000000000000"}]}]})");
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char* seen : {"match: realtime: joining \"Room 5\", 1 of 2 players", "match: realtime: room joined: \"Room 5\" 2/2",
                             "match: realtime: 2 of 2 players: play starts",
                             "match: realtime: hero refused: view 1001: id=7 star=2 critical=120 slot=3 dots=0: no hero 7 in the content",
                             "match: realtime: hero dropped: view 1002: type 68: a hero package is 24 bytes, got 23",
                             "match: realtime: hero dropped: view 1003: type 68: a hero package is 24 bytes, got 25",
                             "match: realtime: hero received: view 1004: id=104 star=2 critical=120 slot=3 dots=0"})
        EXPECT_TRUE(Has(run, seen)) << seen << "\n" << run.out;
    // These lines belong to the fallback and to waiting in an own room. Seeing one would mean the
    // joined room was not used.
    EXPECT_FALSE(Has(run, "match: search: no record")) << "the cloud is not asked";
    EXPECT_FALSE(Has(run, "falling back"));
    EXPECT_FALSE(Has(run, "waiting 3.00 s"));
    EXPECT_EQ(LastLine(run.out).rfind("result: mode=pvp ", 0), 0u) << "the match goes on to its end";
}

TEST_F(RealtimePlayRun, AnUnreachableServiceFallsBackToTheCloud) {
    const test::ProgramResult run = Play(R"({"connect": false})");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Has(run, "match: realtime: disconnected: server unreachable"));
    EXPECT_TRUE(Has(run, "match: search: "));
    // Without a connection the run must not get as far as listing rooms.
    EXPECT_FALSE(Has(run, "room list"));
}

TEST_F(RealtimePlayRun, WithTheShippedSwitchOffTheLobbyIsNeverAsked) {
    // The lobby has a waiting player, so only the switch in the shipped content can keep the run
    // from joining.
    const test::ProgramResult run = Play(R"({"rooms": [{"name": "Room 5", "players": 1}]})", GATEHOLD_CONFIG_DIR);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(Has(run, "realtime:"));
    EXPECT_TRUE(Has(run, "match: search: "));
}

// A lobby file that can't be used is a command-line error with exit code 2, found before the data
// folder is made. The errors name the place within the file, down to the character: in "0x07" the
// x is at position 1, counted from 0.
TEST_F(RealtimePlayRun, ABadLobbyFileIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "not JSON"},
        {R"({"rooms": [{"name": "Room 5", "players": 1, "sends": [{"at": 2.0, "hex": "0x07"}]}]})",
         "rooms[0].sends[0].hex: expected hex digits only, got a non-hex character at position 1"},
        {R"({"rooms": [{"name": "Room 5", "players": 3}]})", "rooms[0].players: expected 1 to 2 (the room's limit), got 3"},
        {R"({"lobby": []})", "unknown member \"lobby\" (expected connect, rooms)"},
    };
    for (const Case& c : cases) {
        const test::ProgramResult run = Play(c.text);
        EXPECT_EQ(run.code, 2) << c.text;
        EXPECT_NE(run.err.find("gatehold: --realtime: " + (data_.Path() / "lobby.json").string() + ": " + c.error), std::string::npos)
            << run.err;
        // No case may create the folder, so this also holds for the later cases, which share the
        // path.
        EXPECT_FALSE(fs::exists(data_.Path() / "data")) << c.text;
    }
    const test::ProgramResult missing = test::Gatehold({"play", "pvp", "--data", (data_.Path() / "data").string(), "--realtime",
                                                        (data_.Path() / "none.json").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("gatehold: --realtime: cannot read "), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace gatehold
