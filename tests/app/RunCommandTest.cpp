/*
 * Boots the game through the run command and checks its trace, its exit codes and its
 * repeatability. Most checks read the frame number in front of a trace line, so they test when a
 * thing happened as well as whether it did. Start time and seed come from the command line, which
 * makes two runs from equal data folders comparable as whole texts. The later tests give bad
 * options and expect exit code 2, a message on the error stream and nothing on standard output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/ProgramRunner.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;

using test::Gatehold;

// Gives each test a data folder path of its own and removes the folder afterwards. The folder is
// not created here, so a first run starts without one.
class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of this fixture apart. The removal below clears what a
        // run that ended early may have left under the same name.
        data_ = fs::temp_directory_path() / ("gatehold-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data_);
    }
    void TearDown() override { fs::remove_all(data_); }
    std::string Data() const { return data_.string(); }
    fs::path data_;
};

// Returns the frame of the first line that contains the text, or -1 if there is none. In "[frame
// 12] boot: ..." the number begins 7 characters after the bracket, and stoll stops at the closing
// one. The text must belong to a line that carries a frame tag.
int64_t FrameOf(const std::string& out, const std::string& text) {
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(text) == std::string::npos) continue;
        auto open = line.find("[frame ");
        return std::stoll(line.substr(open + 7));
    }
    return -1;
}

TEST_F(RunCommandTest, BootsToTheMainViewWithTheDocumentedTiming) {
    auto r = Gatehold({"run", "--data", Data(), "--now", "2026-12-25T10:00:00Z"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The game-wide listeners first, so that a sign-in's restore is mirrored; the daily login
    // after it, so that its day stamp reaches the document.
    const int64_t first = FrameOf(r.out, "boot: started, 4 steps: GameCoreHandlers, SocialConnect, DoLogin, LoadAnimAsset");
    // Also stops the test when the line is missing, since FrameOf then gives -1 and the sums below
    // would mean nothing.
    ASSERT_GT(first, 0);
    // The first step starts three frames after the boot line, and each later step one frame after
    // the one before is done. If both lines of a pair were missing, -1 would be compared with 0,
    // so the check still fails.
    EXPECT_EQ(FrameOf(r.out, "boot: step 0 GameCoreHandlers starts"), first + 3);
    EXPECT_EQ(FrameOf(r.out, "boot: step 1 SocialConnect starts"), FrameOf(r.out, "boot: step 0 GameCoreHandlers done") + 1);
    EXPECT_EQ(FrameOf(r.out, "boot: step 2 DoLogin starts"), FrameOf(r.out, "boot: step 1 SocialConnect done") + 1);
    EXPECT_EQ(FrameOf(r.out, "boot: step 3 LoadAnimAsset starts"), FrameOf(r.out, "boot: step 2 DoLogin done") + 1);
    EXPECT_EQ(FrameOf(r.out, "boot: all steps done"), FrameOf(r.out, "boot: step 3 LoadAnimAsset done") + 1);
    EXPECT_NE(FrameOf(r.out, "scene: \"Main\" loaded"), -1);
    EXPECT_NE(FrameOf(r.out, "view: \"Main\" shown"), -1);
    EXPECT_NE(FrameOf(r.out, "run: booted: scene \"Main\", view \"Main\" on screen"), -1);
    EXPECT_NE(FrameOf(r.out, "run: quit"), -1);
    EXPECT_TRUE(fs::exists(data_ / "preferences.json")) << "the quit saves the preferences";
}

TEST_F(RunCommandTest, TheTraceSaysWhereProgressIsKeptAndWhatContentWasLoaded) {
    auto r = Gatehold({"run", "--data", Data(), "--seed", "3", "--now", "2026-12-25T10:00:00Z"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The line must be the very first output, which is why it is looked for at position 0 only.
    EXPECT_EQ(r.out.rfind("[frame 0] run: progress is kept in the data folder " + Data() + "\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("[frame 0] run: content from " GATEHOLD_CONFIG_DIR ", seed 3, clock starts at 2026-12-25T10:00:00"),
              std::string::npos)
        << r.out;
    // Every settings asset named is a shipped file, and the counts are those of its lists.
    std::istringstream lines(r.out);
    std::string line;
    int assets = 0;
    while (std::getline(lines, line)) {
        // The marker "] settings: " is 12 characters long, so the asset's name runs from at + 12
        // to the next space. "] settings: ItemAsset loaded" gives "ItemAsset".
        const auto at = line.find("] settings: ");
        if (at == std::string::npos) continue;
        ++assets;
        const std::string name = line.substr(at + 12, line.find(' ', at + 12) - at - 12);
        EXPECT_TRUE(fs::exists(fs::path(GATEHOLD_CONFIG_DIR) / "GameAssets" / (name + ".json"))) << line;
    }
    // Without this the loop would pass on a trace that names no asset.
    EXPECT_GT(assets, 0);
    std::ifstream items(fs::path(GATEHOLD_CONFIG_DIR) / "GameAssets/ItemAsset.json");
    // The expected count is read from the shipped file, so the test stays right when items are
    // added.
    const auto itemCount = nlohmann::json::parse(items)["items"].size();
    EXPECT_NE(r.out.find("settings: ItemAsset loaded (items " + std::to_string(itemCount) + ")"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("listener"), std::string::npos) << "the trace speaks of the game, not its plumbing";
}

TEST_F(RunCommandTest, TheSameSeedAndStartGiveTheSameOutput) {
    std::vector<std::string> args = {"run", "--data", Data(), "--seed", "7", "--now", "2026-12-25T10:00:00Z", "--frames", "30"};
    // Each pair of runs starts from the same data folder: first a fresh one, then the progress
    // the first run left (a returning player reads other settings, in another order).
    auto a = Gatehold(args);
    // Keeps the progress the first run left, so that the second pair of runs can start from it
    // twice. Run b needs the folder gone again, as it was for run a.
    const fs::path kept = data_.string() + "-kept";
    fs::remove_all(kept);
    fs::copy(data_, kept, fs::copy_options::recursive);
    fs::remove_all(data_);
    auto b = Gatehold(args);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);

    fs::remove_all(data_);
    fs::copy(kept, data_, fs::copy_options::recursive);
    auto c = Gatehold(args);
    // Run c has changed the folder, so it is put back before run d. Otherwise d would start from
    // later progress than c.
    fs::remove_all(data_);
    fs::copy(kept, data_, fs::copy_options::recursive);
    auto d = Gatehold(args);
    // TearDown removes only data_, so the copy has to go here.
    fs::remove_all(kept);
    ASSERT_EQ(c.code, 0) << c.err;
    EXPECT_EQ(c.out, d.out);
    // The 30 frames are counted from the end of the boot, not from frame 0.
    EXPECT_EQ(FrameOf(a.out, "run: quit"), FrameOf(a.out, "run: booted") + 30);
}

TEST_F(RunCommandTest, BadCommandLinesExitWithTwoAndOneMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"run", "--bogus"},
        {"run", "--seed", "seven"},
        {"run", "--frames", "-3"},
        {"run", "--now", "yesterday"},
        {"run", "--now", "2026-13-01T00:00:00Z"},
        {"run", "--now", "2026-12-25T10:00:00+02:00"},
        {"run", "--config", "/nonexistent/gatehold-config"},
        {"fly"},
        {},
    };
    // Only the run commands get a data folder. The unknown command and the empty line must be
    // judged exactly as they stand.
    for (auto& args : cases) {
        std::vector<std::string> full = args;
        if (!args.empty() && args[0] == "run") {
            full.push_back("--data");
            full.push_back(Data());
        }
        auto r = Gatehold(full);
        std::string joined;
        for (auto& a : args) joined += a + " ";
        EXPECT_EQ(r.code, 2) << joined;
        EXPECT_FALSE(r.err.empty()) << joined;
        // A bad command line is refused before the trace begins, so standard output stays empty.
        EXPECT_TRUE(r.out.empty()) << joined << ": " << r.out;
    }
}

// A bad number is one line naming the option, the value and the range it must lie in.
TEST_F(RunCommandTest, BadNumbersNameTheOptionTheValueAndTheRange) {
    // The upper bound is the largest unsigned 64-bit number, 2^64 - 1. The case with twenty nines
    // doesn't fit into 64 bits and must be refused, not wrapped or cut to the maximum.
    const std::string seedRange = "expected a whole number from 0 to 18446744073709551615";
    const std::string framesRange = "expected a whole number from 0 to 216000";
    const struct {
        const char* option;
        const char* value;
        std::string message;
    } cases[] = {
        {"--seed", "abc", "--seed: " + seedRange + ", got \"abc\""},
        {"--seed", "99999999999999999999", "--seed: " + seedRange + ", got \"99999999999999999999\""},
        {"--seed", "-1", "--seed: " + seedRange + ", got \"-1\""},
        {"--seed", "0x10", "--seed: " + seedRange + ", got \"0x10\""},
        {"--seed", "1e3", "--seed: " + seedRange + ", got \"1e3\""},
        {"--frames", "-3", "--frames: " + framesRange + ", got \"-3\""},
        {"--frames", "216001", "--frames: " + framesRange + ", got \"216001\""},
        {"--frames", "2.5", "--frames: " + framesRange + ", got \"2.5\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        auto r = Gatehold({"run", "--data", Data(), c.option, c.value});
        EXPECT_EQ(r.code, 2);
        // Only the first line of the error output is compared, so text after it is allowed.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "gatehold: " + c.message);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // The bounds themselves are taken.
    auto largest = Gatehold({"run", "--data", Data(), "--seed", "18446744073709551615", "--frames", "0"});
    // Zero frames is a valid count: the game boots and then quits. The seed must come back in the
    // trace with all its digits, which shows that it was not narrowed on the way.
    EXPECT_EQ(largest.code, 0) << largest.err;
    EXPECT_NE(largest.out.find("seed 18446744073709551615"), std::string::npos) << largest.out;
}

// Asking for help is a success, so the text goes to standard output with code 0. A new option of
// run should be added to this list.
TEST_F(RunCommandTest, HelpListsEveryOption) {
    auto r = Gatehold({"run", "--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--data", "--config", "--seed", "--now", "--frames"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace gatehold::app
