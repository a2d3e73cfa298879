#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

fs::path GoldenDir() { return fs::path(GATEHOLD_CONFIG_DIR).parent_path() / "tests/app/golden"; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The output with the data folder's name replaced, so that runs in fresh folders compare.
std::string WithoutFolder(std::string out, const fs::path& folder) {
    const std::string name = folder.string();
    for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at)) out.replace(at, name.size(), "DATA");
    return out;
}

// The match's own lines and the result: the boot's lines belong to other features.
std::string MatchLines(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.find("] match: ") != std::string::npos || line.rfind("result: ", 0) == 0) kept += line + "\n";
    return kept;
}

std::string LastLine(const std::string& out) {
    const size_t end = out.find_last_not_of('\n');
    const size_t start = out.rfind('\n', end);
    return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

test::ProgramResult PlayPvp(const fs::path& data, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"play", "pvp", "--data", data.string(), "--seed", "5", "--now", "2026-12-20T10:00:00Z"};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::Gatehold(args);
}

// Set GATEHOLD_UPDATE_GOLDEN=1 to write the expected trace from the current output.
TEST(PlayCommand, ASeededMatchPrintsItsGoldenTraceOnEveryRun) {
    test::TempFolder first;
    const test::ProgramResult a = PlayPvp(first.Path());
    ASSERT_EQ(a.code, 0) << a.err;
    const std::string trace = WithoutFolder(a.out, first.Path());
    const fs::path golden = GoldenDir() / "pvp-seed5.txt";
    if (std::getenv("GATEHOLD_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << MatchLines(trace);
    EXPECT_EQ(MatchLines(trace), ReadFile(golden));
    for (const char* seen : {"match: wave 1 starts", "match: spawn local #1", "match: spawn opponent #1", "match: gate local hit",
                             "match: gate opponent hit", "match: income local"})
        EXPECT_NE(trace.find(seen), std::string::npos) << seen;
    EXPECT_TRUE(std::regex_match(LastLine(trace), std::regex("result: mode=pvp winner=(local|opponent) reason=hearts "
                                                             "local_hearts=\\d+ opponent_hearts=\\d+ periods=\\d+ "
                                                             "sim_seconds=\\d+\\.\\d\\d frames=\\d+ local_kills=\\d+ "
                                                             "opponent_kills=\\d+")))
        << LastLine(trace);

    test::TempFolder second;
    const test::ProgramResult b = PlayPvp(second.Path());
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(WithoutFolder(b.out, second.Path()), trace);
}

TEST(PlayCommand, QuietPrintsOnlyTheResultAndTheSaveCountsTheMatch) {
    test::TempFolder data;
    const test::ProgramResult r = PlayPvp(data.Path(), {"--quiet"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("result: mode=pvp ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    const test::ProgramResult saved = test::Gatehold({"save", "dump", "UserData", "--data", data.Path().string()});
    ASSERT_EQ(saved.code, 0) << saved.err;
    // The stats are kept by id: 1010 "Win Count", 1011 "Lose Count" of the shipped definitions.
    const bool won = r.out.find("winner=local") != std::string::npos;
    const std::string counted = std::string("{\"Key\":") + (won ? "1010" : "1011") +
                                ",\"Value\":{\"value\":{\"m_Type\":\"Int\",\"m_IntValue\":1}}}";
    EXPECT_NE(saved.out.find(counted), std::string::npos) << saved.out;
}

// The long-pause rule: the pause hooks see the wall clock move while no frame passes.
TEST(PlayCommand, APauseOfFiveSecondsDuringPlayLosesTheMatchAndShorterOnesDoNot) {
    struct Case {
        const char* pause;
        const char* reason;
    };
    for (const Case& c : {Case{"4.9", "reason=hearts"}, Case{"5", "reason=pause"}, Case{"6", "reason=pause"}}) {
        test::TempFolder data;
        const fs::path script = data.Path() / "pause.script";
        std::ofstream(script) << "seconds 3\ndump\npause " << c.pause << "\n";
        const test::ProgramResult r = PlayPvp(data.Path() / "save", {"--script", script.string()});
        ASSERT_EQ(r.code, 0) << c.pause << ": " << r.err;
        EXPECT_NE(r.out.find("script: dump (line 2)"), std::string::npos) << c.pause;
        EXPECT_NE(LastLine(r.out).find(c.reason), std::string::npos) << c.pause << ": " << LastLine(r.out);
        if (std::string(c.reason) == "reason=pause") {
            EXPECT_NE(LastLine(r.out).find("winner=opponent"), std::string::npos);
        }
    }
}

TEST(PlayCommand, AModeItCannotPlayIsABadCommandLine) {
    test::TempFolder data;
    EXPECT_EQ(test::Gatehold({"play", "coop", "--data", data.Path().string()}).code, 2);
    EXPECT_EQ(test::Gatehold({"play", "--data", data.Path().string()}).code, 2);
    const fs::path script = data.Path() / "bad.script";
    std::ofstream(script) << "pause -1\n";
    EXPECT_EQ(PlayPvp(data.Path() / "save", {"--script", script.string()}).code, 1);
}

}  // namespace
}  // namespace gatehold
