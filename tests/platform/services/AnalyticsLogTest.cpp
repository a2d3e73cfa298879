/*
 * Writes events through the process-wide log into a temporary folder, then reads the file back as
 * JSON lines. A run goes Open, Append, Close, and the file is read after Close. The cases cover
 * the exact text of a line, appends from several threads, and files whose last line was cut short,
 * where ReadTail counts the broken piece instead of returning it.
 */
#include "platform/services/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/WallClock.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::platform {
namespace {

TEST(AnalyticsLogTest, EachCallIsOneWholeLineWithTimeBackEndEventAndTypedParams) {
    test::TempFolder data;
    // A fixed clock makes the timestamp predictable, so whole lines can be compared as text.
    FakeWallClock::Install(DateTime(2026, 3, 14, 10, 0, 0, DateTimeKind::Utc));
    AnalyticsLog::Open(data.Path());
    // The C++ type decides the JSON form: the int64_t is written as 3 and the double as 2.5, both
    // without quotes.
    AnalyticsLog::Append("Firebase", "level_up", ToJson({{"character", std::string("main")}, {"level", int64_t{3}}, {"value", 2.5}}));
    AnalyticsLog::Append("Facebook", "Start Game", {});
    AnalyticsLog::Close();
    std::ifstream in(data / AnalyticsLog::kFileName);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"t":"2026-03-14T10:00:00.0000000Z","backend":"Firebase","event":"level_up","params":{"character":"main","level":3,"value":2.5}})");
    EXPECT_EQ(second, R"({"t":"2026-03-14T10:00:00.0000000Z","backend":"Facebook","event":"Start Game","params":{}})");
}

TEST(AnalyticsLogTest, ThreadsAppendingAtOnceLeaveEveryLineWhole) {
    test::TempFolder data;
    AnalyticsLog::Open(data.Path());
    // 4 threads of 200 appends give 800 lines. The 300-byte pad makes each line long, so that
    // mixed writes would show up as broken JSON.
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                AnalyticsLog::Append("B" + std::to_string(t), "e", {{"i", i}, {"pad", std::string(300, 'x')}});
        });
    for (auto& thread : threads) thread.join();
    AnalyticsLog::Close();
    size_t incomplete = 0;
    auto lines = AnalyticsLog::ReadTail(data / AnalyticsLog::kFileName, 100000, &incomplete);
    EXPECT_EQ(incomplete, 0u);
    ASSERT_EQ(lines.size(), size_t{kThreads * kEach});
    std::set<std::string> seen;
    // The thread number is a single digit, so "B1" with 12 gives "B112" and no two appends share a
    // key. A lost line that was replaced by a duplicate would make the set smaller.
    for (const auto& line : lines) seen.insert(line["backend"].get<std::string>() + std::to_string(line["params"]["i"].get<int>()));
    EXPECT_EQ(seen.size(), lines.size());
    EXPECT_EQ(AnalyticsLog::Lines().size(), lines.size());
}

TEST(AnalyticsLogTest, TheTailSkipsALineAKilledWriterCutShort) {
    test::TempFolder data;
    const auto file = data / AnalyticsLog::kFileName;
    test::Put(file, "{\"t\":\"a\",\"backend\":\"X\",\"event\":\"one\",\"params\":{}}\n"
                    "{\"t\":\"a\",\"backend\":\"X\",\"event\":\"two\",\"params\":{}}\n"
                    "{\"t\":\"a\",\"backend\":\"X\",\"ev");
    size_t incomplete = 0;
    // The limit of 1 counts whole lines: the cut piece is skipped and reported in incomplete, and
    // "two" is returned as the last line that parses.
    auto tail = AnalyticsLog::ReadTail(file, 1, &incomplete);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0]["event"], "two");
    EXPECT_EQ(incomplete, 1u);
    EXPECT_TRUE(AnalyticsLog::ReadTail(data / "missing.jsonl", 5).empty());
}

// The run after a kill opens the file its predecessor cut short: its first event must stay whole,
// on a line of its own, and so must everything before the cut.
TEST(AnalyticsLogTest, TheRunAfterAKillStartsOnAFreshLine) {
    struct Case {
        const char* what;
        std::string before;
        size_t wholeBefore;
        size_t incomplete;
    };
    const std::string whole = "{\"t\":\"a\",\"backend\":\"X\",\"event\":\"one\",\"params\":{}}\n";
    // In the first case the file ends with one whole line, the cut piece on a line of its own and
    // two new lines: three lines are read and one is counted as incomplete.
    const Case cases[] = {
        {"a line cut short", whole + "{\"t\":\"a\",\"backend\":\"X\",\"ev", 1, 1},
        {"only a cut-short line", "{\"t\":", 0, 1},
        {"whole lines", whole + whole, 2, 0},
        {"an empty file", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder data;
        const auto file = data / AnalyticsLog::kFileName;
        test::Put(file, c.before);
        AnalyticsLog::Open(data.Path());
        AnalyticsLog::Append("Y", "first of the run", {});
        AnalyticsLog::Append("Y", "second", {});
        AnalyticsLog::Close();
        size_t incomplete = 0;
        const auto lines = AnalyticsLog::ReadTail(file, 100, &incomplete);
        EXPECT_EQ(incomplete, c.incomplete);
        ASSERT_EQ(lines.size(), c.wholeBefore + 2);
        EXPECT_EQ(lines[c.wholeBefore]["event"], "first of the run");
        EXPECT_EQ(lines[c.wholeBefore + 1]["event"], "second");
        const std::string text = FileSystem::ReadFile(file).value_or("");
        // rfind with start position 0 can match at the very beginning only, so this is a
        // starts-with test.
        EXPECT_EQ(text.rfind(c.before, 0), 0u) << "what was there stays, byte for byte";
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << "no empty line where nothing was cut";
    }
}

}  // namespace
}  // namespace gatehold::platform
