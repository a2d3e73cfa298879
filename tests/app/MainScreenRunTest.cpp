// The way a player goes through the program: the main screen's PVP button, the search, the match,
// the results and back, over several runs on one data folder and between two folders that share
// a cloud.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-20T10:00:00Z";

// Each test has a temporary folder of its own. The players' data folders lie below it beside one
// cloud.db that every Command gets, so two data folders of one test are two players on the same
// cloud, while tests never meet each other's records.
class MainScreenRunTest : public ::testing::Test {
protected:
    // Adds the data folder, the fixed time and the cloud to the caller's arguments, then runs the
    // program to its end. The arguments are taken by value, so the caller's list stays as it was.
    // A script goes through a file; an empty one leaves the option out altogether.
    test::ProgramResult Command(std::vector<std::string> args, const fs::path& data, const std::string& script = "") {
        for (const std::string& a : {std::string("--data"), data.string(), std::string("--now"), std::string(kNow),
                                     std::string("--cloud"), (folder_ / "cloud.db").string()})
            args.push_back(a);
        if (!script.empty()) {
            // Counted up before use, so the first script is script1.txt and a later run in the
            // same test writes a new file instead of replacing an earlier one.
            const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
            test::Put(file, script);
            args.push_back("--script");
            args.push_back(file.string());
        }
        return test::Gatehold(args);
    }
    // One PVP match from the command line. Without autoplay the local board is left alone unless
    // the script plays it.
    test::ProgramResult Play(const fs::path& data, const std::string& seed, bool autoplay, const std::string& script = "") {
        std::vector<std::string> args{"play", "pvp", "--seed", seed};
        if (autoplay) args.push_back("--autoplay");
        return Command(args, data, script);
    }
    // A value of the result line, e.g. Key(out, "trophies").
    static long long Key(const std::string& out, const std::string& key) {
        std::smatch m;
        // The dot does not match a line break, so the key has to stand on the result line itself.
        // The blank before the key keeps "trophies" from matching the end of a longer key such as
        // "x_trophies". The fallback is far below any value the tests expect, so a missing key
        // fails their lower bounds.
        if (!std::regex_search(out, m, std::regex("result: .* " + key + "=(-?\\d+)"))) return -1000000;
        return std::stoll(m[1].str());
    }
    static double SearchSeconds(const std::string& out) {
        std::smatch m;
        // Two decimals are required, as in "3.25 s". The -1 for a missing line fails the lower
        // bound of 3 seconds in the test that uses it.
        if (!std::regex_search(out, m, std::regex("search: play starts after (\\d+\\.\\d\\d) s"))) return -1;
        return std::stod(m[1].str());
    }

    test::TempFolder folder_;
    int scripts_ = 0;
};

// One run covers the whole round, with a dump at each stop: the name dialog at the start, the
// results once the match is over, and the main screen after Next. The checks on dumps[0], dumps[1]
// and dumps[2] follow that order.
TEST_F(MainScreenRunTest, ANewPlayerNamesThemselfPlaysTheCoachAndComesBackToTheMainScreenWithTheResults) {
    const fs::path data = folder_ / "new";
    const test::ProgramResult r = Command({"run", "--seed", "3"}, data,
                                          "dump\n"
                                          "type AskName/Panel/Name Ada\n"
                                          "tap AskName/Panel/Play\n"
                                          "frames 1\n"
                                          "wait-for Endgame/Next\n"
                                          "dump\n"
                                          "tap Endgame/Next\n"
                                          "frames 1\n"
                                          "dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    // Has to stop the test on a wrong count, since the lines below index the dumps.
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    EXPECT_NE(dumps[0].find("dialog AskName (AskNameDialog)"), std::string::npos) << dumps[0];
    // Searched in the whole output and not in a dump: a search dialog that opened and closed
    // between two dumps would leave its trace only there.
    EXPECT_EQ(r.out.find("dialog: \"FindOpponent\" shown"), std::string::npos) << "the first match skips the search";
    EXPECT_NE(r.out.find("match: opponent: Coach"), std::string::npos);
    EXPECT_NE(dumps[1].find("view Endgame (EndgameView)"), std::string::npos) << dumps[1];
    // Nobody plays the new player's board: the coach wins, and a loss at 0 trophies stays at 0.
    EXPECT_NE(r.out.find("match: results: loss, trophies 0 -> 0 (+0)"), std::string::npos) << r.out;
    EXPECT_NE(dumps[2].find("view Main (MainView)"), std::string::npos);
    EXPECT_NE(dumps[2].find("text \"Ada\""), std::string::npos) << "the name shows on the main screen\n" << dumps[2];
    EXPECT_NE(dumps[2].find("Medal: image \"Icons/Ranks/Pebble1_1\""), std::string::npos) << dumps[2];
    EXPECT_EQ(dumps[2].find("dialog AskName"), std::string::npos) << "a named player is not asked again";
}

TEST_F(MainScreenRunTest, ACancelledSearchLeavesTheMainScreenAsItWasAndCountsNoMatch) {
    const fs::path data = folder_ / "cancel";
    // Named first, so that the PVP button is not under the name dialog.
    ASSERT_EQ(Command({"run"}, data, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0);
    // A second run on the same data folder, which finds the name stored by the first. The first
    // dump comes one second into the search. The ten seconds after the cancel give a search that
    // went on regardless time to show itself before the second dump.
    const test::ProgramResult r = Command({"run", "--seed", "4"}, data,
                                          "tap Main/PVP\n"
                                          "seconds 1\n"
                                          "dump\n"
                                          "tap FindOpponent/Cancel\n"
                                          "seconds 10\n"
                                          "dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    EXPECT_NE(dumps[0].find("dialog FindOpponent (FindOpponentDialog)"), std::string::npos) << dumps[0];
    EXPECT_NE(r.out.find("match: search: cancelled after "), std::string::npos);
    EXPECT_EQ(r.out.find("match: phase PVPPlay"), std::string::npos) << "no match after a cancel";
    EXPECT_EQ(dumps[1].find("FindOpponent"), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[1].find("view Main (MainView)"), std::string::npos) << dumps[1];
    // Reads the stored save and not the screen, so the count is what the next run would start
    // from. It needs only the data folder, hence the direct call without the time, cloud and
    // script that Command adds.
    const test::ProgramResult save = test::Gatehold({"save", "dump", "UserSaveData", "--data", data.string()});
    ASSERT_EQ(save.code, 0) << save.err;
    EXPECT_NE(save.out.find("\"pvpPlayCount\":0"), std::string::npos) << "a search that never played counts nothing\n" << save.out;
}

TEST_F(MainScreenRunTest, TheRankButtonOpensTheRankDialogAboveTheLadder) {
    const fs::path data = folder_ / "rank";
    ASSERT_EQ(Command({"run"}, data, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0);
    // Nothing of the page lies over the button: the tap reaches it.
    const test::ProgramResult r =
        Command({"run"}, data, "tap Main/Pages/Contents/Panel/Main/Rank\nframes 1\ndump\ntap RankUpdate/Panel/Close\nframes 30\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    // The second dump is taken 30 frames after the tap on Close, not on the next frame, so the
    // dialog has time to leave the screen.
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    EXPECT_NE(dumps[0].find("dialog RankUpdate (RankUpdateDialog)"), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[1].find("dialog RankUpdate"), std::string::npos) << dumps[1];
}

TEST_F(MainScreenRunTest, APlayerMeetsTheRecordAnotherPlayerWonAfterAShortSearch) {
    // The first player has to win and store a record before the second one starts; without that
    // record the second search would have nothing to find. That is why the win and the storing are
    // asserted and not just expected.
    const test::ProgramResult a = Play(folder_ / "a", "5", true);
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_NE(a.out.find("winner=local"), std::string::npos) << a.out;
    ASSERT_NE(a.out.find("match: record stored: "), std::string::npos);
    EXPECT_NE(a.out.find("match: search: no record after "), std::string::npos) << "the cloud was empty for the first";

    // Another data folder but the same cloud, so the record the first player stored is the one
    // there to be found. This side runs without autoplay, as only the opponent's replay matters
    // here.
    const test::ProgramResult b = Play(folder_ / "b", "6", false);
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_NE(b.out.find("dialog: \"FindOpponent\" shown"), std::string::npos);
    // The record's name and the seconds differ from run to run of the content, so the pattern
    // fixes only their form: two decimals, and a name in quotes that is not empty.
    EXPECT_TRUE(std::regex_search(b.out, std::regex("match: search: answer after \\d+\\.\\d\\d s: record \"[^\"]+\" by ")))
        << b.out.substr(0, 4000);
    const double searched = SearchSeconds(b.out);
    // Even an answer that comes at once is held back to at least 3 seconds, and play starts after
    // 5 at the latest.
    EXPECT_GE(searched, 3.0);
    EXPECT_LE(searched, 5.0);
    EXPECT_GT(Key(b.out, "replayed"), 0) << "the bot replays the other player's actions";
}

// Four wins against the coach carry a named player past the second rank's 100 trophies; the
// tutorial of the first three matches is over by then, so the main screen greets the promotion.
TEST_F(MainScreenRunTest, AWinPastARankBorderOpensThePromotionOnTheMainScreenOnceTheTutorialIsOver) {
    // All the runs below share this folder, so trophies, streak and rank carry over from one match
    // to the next.
    const fs::path data = folder_ / "climber";
    ASSERT_EQ(Command({"run"}, data, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0);
    long long trophies = 0;
    for (int match = 1; match <= 3; ++match) {
        SCOPED_TRACE(match);
        const test::ProgramResult r = Play(data, "5", true);
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_NE(r.out.find("winner=local"), std::string::npos) << r.out;
        EXPECT_GT(Key(r.out, "trophy_change"), 0);
        // The streak equals the loop counter, 1, 2 and 3, which holds only if each run loads what
        // the one before it saved.
        EXPECT_EQ(Key(r.out, "win_streak"), match);
        EXPECT_EQ(Key(r.out, "rank"), 1);
        EXPECT_EQ(r.out.find("dialog: \"RankUpdate\" shown"), std::string::npos);
        trophies = Key(r.out, "trophies");
    }
    // The border must still lie ahead after three wins. If the trophies per win ever grew so far
    // that the third reached 100, the fourth match would cross nothing and the checks below would
    // say little.
    ASSERT_LT(trophies, 100);
    // Same seed as the three before, but with a script: the promotion opens on the main screen, so
    // the results have to be left through Next before the dump.
    const test::ProgramResult r = Play(data, "5", true, "wait-for Endgame/Next\ntap Endgame/Next\nframes 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_GE(Key(r.out, "trophies"), 100);
    EXPECT_EQ(Key(r.out, "rank"), 2);
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    const std::string& main = dumps[0];
    EXPECT_NE(main.find("dialog RankUpdate (RankUpdateDialog)"), std::string::npos) << main;
    EXPECT_NE(main.find("Promoted"), std::string::npos) << main;
    // The dialog serves both directions, so the other word must be absent as well.
    EXPECT_EQ(main.find("Demoted"), std::string::npos) << main;
    EXPECT_NE(main.find("image \"Icons/Ranks/Pebble1_1\""), std::string::npos) << main;
    EXPECT_NE(main.find("image \"Icons/Ranks/Pebble1_2\""), std::string::npos) << main;
}

}  // namespace
}  // namespace gatehold
