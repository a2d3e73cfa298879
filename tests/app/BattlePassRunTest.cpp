// The battle pass as a player reaches it: the main screen's Pass button, the screen's season,
// level and ladder, and the paid track bought from its offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// Every run gets the same moment, so the second run of a test finds the season where the first one
// left it.
constexpr const char* kNow = "2026-12-20T10:00:00Z";

// Each test makes two runs over one data folder: the first gets past the name panel, the second
// plays the scene and dumps the screen. Checks are made on the dumps' text, in the order the
// script asked for them.
class BattlePassRunTest : public ::testing::Test {
protected:
    // Saves the script under a new number (script1.txt, then script2.txt) and runs the program on
    // it. The caller picks the data folder, so passing the same one again carries the save over,
    // while the cloud file is shared by all runs of a test.
    test::ProgramResult Run(const fs::path& data, const std::string& script) {
        const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
        test::Put(file, script);
        return test::Gatehold({"run", "--data", data.string(), "--now", kNow, "--cloud", (folder_ / "cloud.db").string(),
                               "--script", file.string()});
    }
    // The lines of a dump from its line naming `from` on, up to the line naming `to`.
    static std::string Between(const std::string& dump, const std::string& from, const std::string& to) {
        // When `from` is not in the dump the result is empty, so a check that expects some text in
        // the part fails.
        const size_t start = dump.find(from);
        if (start == std::string::npos) return "";
        // The search begins at `from`, so an earlier mention of `to` does not cut the part short;
        // with no later mention, the part runs to the end of the dump.
        const size_t end = dump.find(to, start);
        return dump.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    test::TempFolder folder_;
    int scripts_ = 0;
};

TEST_F(BattlePassRunTest, ThePassButtonOpensTheSeasonLevelAndLadderAndTheBackButtonReturns) {
    const fs::path data = folder_ / "pass";
    // A new player is asked for a name first. Answering in a run of its own lets the next script
    // start by tapping on the main screen.
    ASSERT_EQ(Run(data, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0);
    const test::ProgramResult r = Run(data,
                                      "tap Main/Pages/Contents/Panel/Main/Pass\n"
                                      "frames 2\n"
                                      "dump\n"
                                      "tap BattlePass/Back\n"
                                      "frames 30\n"
                                      "dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    // Must stop the test on a wrong count, because dumps[0] and dumps[1] are indexed below.
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    const std::string& pass = dumps[0];
    EXPECT_NE(pass.find("view BattlePass (BattlePassView)"), std::string::npos) << pass;
    EXPECT_NE(pass.find("text \"Season 1\""), std::string::npos) << pass;
    EXPECT_NE(pass.find("text \"Level\""), std::string::npos) << pass;
    // With no kills yet the bar reads 0 of the 15 the first level needs, and the line below gives
    // the same distance as 15 - 0 = 15 kills to go.
    EXPECT_NE(pass.find("text \"0 / 15\""), std::string::npos) << "the first level's bar\n" << pass;
    EXPECT_NE(pass.find("text \"15 kills to go\""), std::string::npos) << pass;
    EXPECT_EQ(pass.find("TXT_"), std::string::npos) << pass;
    // Narrowed to the first row, as other rows of the ladder may hold the same words, such as
    // "Locked", and would satisfy or spoil the checks.
    const std::string first = Between(pass, "Row0", "Row1");
    EXPECT_NE(first.find("Level: image \"UI/BattlePass/LevelBadge\", text \"1\""), std::string::npos) << first;
    EXPECT_NE(first.find("text \"x110\""), std::string::npos) << "the free reward's coins\n" << first;
    EXPECT_NE(first.find("text \"Locked\""), std::string::npos) << first;
    EXPECT_EQ(first.find("text \"Claim\""), std::string::npos) << "nothing is passed yet\n" << first;
    EXPECT_NE(pass.find("GoldenTrack"), std::string::npos) << "the paid track is offered\n" << pass;
    // Both halves are needed: the main view is back, and the pass view is gone rather than left
    // open with it.
    EXPECT_NE(dumps[1].find("view Main (MainView)"), std::string::npos) << dumps[1];
    EXPECT_EQ(dumps[1].find("view BattlePass"), std::string::npos) << dumps[1];
}

TEST_F(BattlePassRunTest, BuyingTheGoldenTrackClosesItsOfferAndTheOfferLeavesTheScreen) {
    const fs::path data = folder_ / "buy";
    ASSERT_EQ(Run(data, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0);
    const test::ProgramResult r = Run(data,
                                      "tap Main/Pages/Contents/Panel/Main/Pass\n"
                                      "frames 2\n"
                                      "tap BattlePass/GoldenTrack\n"
                                      "frames 30\n"
                                      "dump\n"
                                      "tap BattlePassPurchase/Panel/Card/Take\n"
                                      "frames 30\n"
                                      "dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    // Shows that the offer did open, so its absence from the second dump means it closed and not
    // that the tap missed.
    EXPECT_NE(dumps[0].find("dialog BattlePassPurchase (BattlePassPurchaseDialog)"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("text \"Golden Track\""), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[1].find("dialog BattlePassPurchase"), std::string::npos) << "owning the track closes the offer\n" << dumps[1];
    // Looks only at the part from the pass view up to the next dialog, so the button is judged by
    // the view itself and not by anything a dialog lists.
    EXPECT_EQ(Between(dumps[1], "view BattlePass", "dialog ").find("GoldenTrack"), std::string::npos) << dumps[1];
}

}  // namespace
}  // namespace gatehold
