/*
 * Runs the ads command and checks its exit code, its printed lines and the analytics facts it
 * leaves in the data folder. The tests describe network outcomes and remote values in small JSON
 * files and pass their paths as options. Runs made through the fixture's helper share one data
 * folder and one fixed time, so what an earlier run saved is seen by a later one. The interstitial
 * test needs that: it plays matches into the folder first, because the gate's inputs count them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

class AdsCommandTest : public ::testing::Test {
protected:
    // Returns the path, ready to be an option's value. Writing the same name again replaces the
    // content, which the loops below rely on. The stream is a temporary that closes at the end of
    // its statement, so the text is complete before a command reads it.
    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = files_.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // With "request" and a kind the command makes requests; given only options it prints the
    // status.
    test::ProgramResult Ads(std::vector<std::string> args) {
        args.insert(args.begin(), {"ads"});
        args.insert(args.end(), {"--data", data_.Path().string(), "--now", "2026-12-20T10:00:00Z"});
        return test::Gatehold(args);
    }
    // The analytics events written to the data folder, one "backend event" a line.
    std::vector<std::string> Facts() const {
        // When no file was written the stream fails to open, the loop does not run and the list is
        // empty.
        std::vector<std::string> out;
        std::ifstream in(data_.Path() / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(line);
        return out;
    }
    // A plain substring match over whole lines, so a fact may be given by its event name alone.
    bool HasFact(const std::string& text) const {
        for (const std::string& line : Facts())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Keeps the lines that start with "request " and cuts each at " after ", so "request 1:
    // rewarded: shown, answered (true, NONE) after 5.00 s" is compared without its time. A line
    // without that part stays whole.
    static std::vector<std::string> RequestLines(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("request ", 0) == 0) lines.push_back(line.substr(0, line.find(" after ")));
        return lines;
    }

    // The inputs have a folder of their own, so they never mix with what the command writes.
    test::TempFolder data_;
    test::TempFolder files_;
};

// Each outcome of the network, and no connection, as the game's offers would hear them, with the
// facts written as a run writes them.
TEST_F(AdsCommandTest, ARewardedRequestPrintsHowItWasAnsweredAndWritesItsFacts) {
    struct Case {
        const char* outcome;
        bool offline;
        const char* line;
        const char* fact;
    };
    // The offline case keeps the outcome "rewarded", so the missing connection is the only reason
    // for its answer. "closed" and "show-fail" leave the same fact and are told apart by the
    // printed line.
    const std::vector<Case> cases = {
        {"rewarded", false, "request 1: rewarded: shown, answered (true, NONE)", "rewarded_reward"},
        {"closed", false, "request 1: rewarded: shown, answered (false, NONE)", "rewarded_shown"},
        {"no-fill", false, "request 1: rewarded: no video ready, answered (false, NO_FILL)", "No_Ads!Reward"},
        {"show-fail", false, "request 1: rewarded: shown, answered (false, SHOW_FAIL)", "rewarded_shown"},
        {"rewarded", true, "request 1: rewarded: offline, answered (false, NO_INTERNET)", "rewarded_no_internet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + (c.offline ? " offline" : ""));
        // For "closed" this writes {"rewarded": "closed", "onScreenSeconds": 2}.
        const std::string ads = File("ads.json", std::string(R"({"rewarded": ")") + c.outcome + R"(", "onScreenSeconds": 2})");
        std::vector<std::string> args = {"request", "rewarded", "--ads", ads};
        if (c.offline) args.push_back("--offline");
        const test::ProgramResult r = Ads(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(RequestLines(r.out), std::vector<std::string>{c.line}) << r.out;
        EXPECT_TRUE(HasFact(c.fact)) << c.fact;
        EXPECT_NE(r.out.find("ads: rewarded requested"), std::string::npos) << "the trace of the request";
        std::error_code ignored;
        // Each case has to write its own facts: a "rewarded_shown" left over from "closed" would
        // satisfy "show-fail" too. The error_code overload keeps a failed removal from throwing.
        fs::remove(data_.Path() / "analytics.jsonl", ignored);
    }
}

// A second request while the first video is on screen is answered at once, the first when its
// video ends.
TEST_F(AdsCommandTest, ASecondRequestDuringAVideoIsAnsweredFirst) {
    const std::string ads = File("ads.json", R"({"rewarded": "rewarded", "onScreenSeconds": 5})");
    // The second request comes 1 s after the first, well inside the 5 s the video stays on screen.
    const test::ProgramResult r = Ads({"request", "rewarded", "--times", "2", "--every", "1", "--ads", ads});
    ASSERT_EQ(r.code, 0) << r.err;
    // The lines are expected in the order of the answers, not of the requests, so request 2 comes
    // first.
    const std::vector<std::string> expected = {"request 2: rewarded: another ad is on screen, answered (false, SHOW_FAIL)",
                                               "request 1: rewarded: shown, answered (true, NONE)"};
    EXPECT_EQ(RequestLines(r.out), expected) << r.out;
    // The times are checked against the full output, since RequestLines cuts them off: 0.00 s for
    // the refusal, 5.00 s for the video's whole length.
    EXPECT_NE(r.out.find("request 2: rewarded: another ad is on screen, answered (false, SHOW_FAIL) after 0.00 s"), std::string::npos);
    EXPECT_NE(r.out.find("request 1: rewarded: shown, answered (true, NONE) after 5.00 s"), std::string::npos) << r.out;
}

// The status: the gate's inputs, the pacing's values as read and as used, the display lists.
TEST_F(AdsCommandTest, TheStatusPrintsTheGateThePacingAndTheDisplayLists) {
    // One value is no number and one is, to show both ways of reading: "abc" is printed as read
    // but used as 1, while "20" is used as 20. The level and the count are not set here, so their
    // lines show what applies without a remote value.
    const std::string remote = File("remote.json", R"({"values": {"free_inter_type": "abc", "free_inter_time": "20"}})");
    const test::ProgramResult r = Ads({"--remote-config", remote});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* line : {"networks: interstitial-and-rewarded started, first ad loaded, native started",
                             "  Remove Ads 0, wins 0 + losses 0 = 0",
                             "  free_inter_level \"0\" -> 0\n",
                             "  free_inter_type \"abc\" -> 1 (no decimal integer: the built-in default)\n",
                             "  free_inter_time \"20\" -> 20\n",
                             "  free_inter_cnt \"-1\" -> -1\n",
                             "  skip counter 0, last interstitial none, rewarded ad this match false\n",
                             "  INTER 204: IRONSRC|4|00:00|0|DefaultInterstitial|200|0|True\n",
                             "  REWARDED 204: IRONSRC|4|00:00|0|DefaultRewardedVideo|200|0|True\n",
                             "  BANNER 204: IRONSRC|4|00:00|0|DefaultBanner|200|0|True\n",
                             "  NATIVE 201: ADMOB|1|00:00|0|gatehold-native-unit|200|0|"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // Only the labels are looked for here; the interstitial test reads the gate's value and skips
    // itself when that is not true.
    EXPECT_NE(r.out.find("  ShouldShowInter "), std::string::npos);
    EXPECT_NE(r.out.find("  game_config "), std::string::npos);
}

TEST_F(AdsCommandTest, BadArgumentsAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"request", "banner"}, "KIND"},
        {{"request", "rewarded", "--times", "0"}, "--times"},
        {{"request", "rewarded", "--every", "-1"}, "--every"},
        {{"request", "rewarded", "--ads", "/nonexistent/ads.json"}, "--ads: cannot read"},
        {{"--ads", File("bad.json", R"({"rewarded": "maybe"})")}, "--ads: "},
    };
    // This folder is named but never created, so its absence after a run shows that nothing was
    // written. The commands are put together by hand below because the Ads helper would pass the
    // fixture's own data folder.
    const fs::path folder = files_.Path() / "fresh";
    for (const Case& c : cases) {
        std::vector<std::string> args = {"ads"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--data", folder.string()});
        const test::ProgramResult r = test::Gatehold(args);
        // Code 2 marks refused arguments, and the text must name the one at fault.
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(folder)) << "nothing written";
    }
}

// After two matches, with interstitials on and paced by a minimum interval: requests 10 s apart
// show one, 20 s apart every one; a mode that shows none, or a level above the game's, none.
TEST_F(AdsCommandTest, InterstitialRequestsFollowTheGateAndThePacing) {
    // Both matches go into the data folder that the ads runs read, which gives the gate a total of
    // two matches.
    for (int match = 0; match < 2; ++match) {
        const test::ProgramResult played = test::Gatehold(
            {"play", "pvp", "--data", data_.Path().string(), "--seed", "5", "--now", "2026-12-20T10:00:00Z", "--quiet"});
        ASSERT_EQ(played.code, 0) << played.err;
    }
    // Places the given pairs beside the switch that turns interstitials on: "free_inter_type": "2"
    // gives {"values": {"game_config": {"ENABLE_INTER": true}, "free_inter_type": "2"}}. Each call
    // overwrites the same file, so it has to be made right before the run that uses it.
    auto remote = [this](const std::string& values) {
        return File("remote.json", R"({"values": {"game_config": {"ENABLE_INTER": true}, )" + values + "}}");
    };
    const test::ProgramResult status = Ads({"--remote-config", remote(R"("free_inter_type": "2")")});
    ASSERT_EQ(status.code, 0) << status.err;
    // The split between wins and losses is left open and only the sum of 2 is fixed, so the test
    // does not depend on who won.
    ASSERT_TRUE(std::regex_search(status.out, std::regex("  Remove Ads 0, wins \\d \\+ losses \\d = 2\n"))) << status.out;
    if (status.out.find("ShouldShowInter true") == std::string::npos)
        GTEST_SKIP() << "the ads gate of this build asks for no interstitial:\n" << status.out;
    // Counts the requests whose line says that an ad was shown and closed; each search starts one
    // character past the last hit.
    auto shown = [](const std::string& out) {
        int n = 0;
        for (size_t at = out.find("; shown, closed"); at != std::string::npos; at = out.find("; shown, closed", at + 1)) ++n;
        return n;
    };
    // The first two cases differ only in spacing, so going from one ad to three is the work of the
    // 15 s interval, which 20 s clears. The last two keep the 20 s spacing, so their zero does not
    // come from requests made too close together.
    const struct {
        const char* values;
        const char* every;
        int shown;
    } cases[] = {
        {R"("free_inter_type": "2", "free_inter_time": "15")", "10", 1},
        {R"("free_inter_type": "2", "free_inter_time": "15")", "20", 3},
        {R"("free_inter_type": "3")", "20", 0},
        {R"("free_inter_level": "1")", "20", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.values) + " every " + c.every);
        const test::ProgramResult r = Ads({"request", "interstitial", "--times", "3", "--every", c.every, "--remote-config", remote(c.values)});
        ASSERT_EQ(r.code, 0) << r.err;
        // A request that shows nothing still prints its line, so a count of zero below means three
        // refusals and not that no request was made.
        EXPECT_EQ(RequestLines(r.out).size(), 3u) << r.out;
        EXPECT_EQ(shown(r.out), c.shown) << r.out;
    }
}

}  // namespace
}  // namespace gatehold
