/*
 * Plays whole sessions on a temporary data folder and checks what the services leave there or
 * print: the analytics log, stored remote-config values, the no-connection dialog and scheduled
 * notifications. The data folder links the steps of a test: one session writes to it, and a later
 * session, a listing command or a helper here reads it back. Sessions start at a fixed time, which
 * makes dates and timestamps comparable as text. The last test needs no session and checks edited
 * copies of the shipped content instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"

namespace gatehold::app {
namespace {

using nlohmann::json;
using test::Gatehold;

class ServicesRunTest : public ::testing::Test {
protected:
    // The extra arguments go after the fixed ones. Calls within a test share one data folder, so a
    // second call continues from what the first one stored.
    test::ProgramResult Run(std::vector<std::string> extra = {}, const std::string& now = "2026-03-14T10:00:00Z") {
        std::vector<std::string> args = {"run", "--data", data_.Path().string(), "--now", now};
        args.insert(args.end(), extra.begin(), extra.end());
        return Gatehold(args);
    }
    std::string File(const std::string& name, const std::string& text) {
        const auto path = files_ / name;
        test::Put(path, text);
        return path.string();
    }
    // Gives an empty object when preferences.json cannot be read; malformed JSON throws and fails
    // the test.
    json Strings() const {
        auto text = platform::FileSystem::ReadFile(data_ / "preferences.json");
        return text ? json::parse(*text)["strings"] : json::object();
    }
    // In their written member order.
    std::vector<nlohmann::ordered_json> AnalyticsLines() const {
        // One JSON object per line, and an empty result without a log. ordered_json matters
        // because tests compare params as text: plain json sorts its keys and would put
        // "progression" before "status". A line cut short would throw here, so this suits only
        // logs with whole lines.
        std::ifstream in(data_ / "analytics.jsonl");
        std::vector<nlohmann::ordered_json> lines;
        std::string line;
        while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    test::TempFolder data_;
    test::TempFolder files_;
};

TEST_F(ServicesRunTest, ARunWritesEachBackEndsStartUpAndQuitEventsInOrder) {
    auto r = Run();
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> seen;
    for (const auto& line : AnalyticsLines()) {
        ASSERT_TRUE(line.contains("t") && line.contains("params")) << line.dump();
        // Leaves the last digit of the seconds open, accepting 10:00:00 to 10:00:09, because the
        // clock moves on during a run: the quit events are stamped 10:00:01 in the tail test
        // below.
        EXPECT_EQ(line["t"].get<std::string>().rfind("2026-03-14T10:00:0", 0), 0u) << line.dump();
        seen.push_back(line["backend"].get<std::string>() + " " + line["event"].get<std::string>());
    }
    // Ten start-up events, then the two written on quit. The order is part of the expectation,
    // within a back end as well as between them.
    const std::vector<std::string> expected = {
        "GameAnalytics initialize",
        "GameAnalytics progression",
        "Facebook init",
        "Facebook activateApp",
        "Facebook Start Game",
        "Adjust start",
        "Engine app_start",
        "Firebase setAnalyticsCollectionEnabled",
        "Firebase setUserProperty",
        "Firebase setSessionTimeoutDuration",
        "GameAnalytics progression",
        "Facebook End Game",
    };
    EXPECT_EQ(seen, expected);
    const auto lines = AnalyticsLines();
    // The progression event occurs at index 1 and again at 10 under the same name; only the status
    // tells start from quit.
    EXPECT_EQ(lines[1]["params"].dump(), R"({"status":"Start","progression":"game"})");
    EXPECT_EQ(lines[10]["params"].dump(), R"({"status":"Complete","progression":"game"})");

    auto again = Run();
    ASSERT_EQ(again.code, 0) << again.err;
    // The log grows from 12 to 24 lines; a run that truncated it would leave 12.
    EXPECT_EQ(AnalyticsLines().size(), 2 * expected.size()) << "a second run appends";
}

TEST_F(ServicesRunTest, FetchedValuesAreStoredReadByTheNextRunAndKeptThroughAFailedOrThrottledFetch) {
    // Serves a string, a number and an object, and leaves out free_inter_time. All are stored as
    // strings: 2 becomes "2", and the object becomes compact JSON text.
    const auto served = File("served.json", R"({"values": {"latest_version": "7.7.7", "free_inter_type": 2,
                                                "game_config": {"ENABLE_INTER": true}}})");
    ASSERT_EQ(Run({"--remote-config", served}).code, 0);
    const json stored = Strings();
    EXPECT_EQ(stored["latest_version"], "7.7.7");
    EXPECT_EQ(stored["free_inter_type"], "2");
    EXPECT_EQ(stored["game_config"], R"({"ENABLE_INTER":true})");
    EXPECT_EQ(stored["free_inter_time"], "15") << "a key the server lacks is stored as its default";

    // All three outcomes come with 8.0.0 in their values, so a run that stored them regardless of
    // the outcome would change the snapshot taken above.
    for (const char* outcome : {"throttled", "failed", "pending"}) {
        const auto other = File(std::string(outcome) + ".json", std::string(R"({"fetch": ")") + outcome +
                                                                   R"(", "values": {"latest_version": "8.0.0"}})");
        // A new recorder for each outcome, created before the run, so that a line logged for an
        // earlier outcome cannot satisfy the check below.
        test::LogRecorder log;
        ASSERT_EQ(Run({"--remote-config", other}).code, 0) << outcome;
        EXPECT_EQ(Strings(), stored) << outcome;
        // The unchanged store shows only that nothing was overwritten; the log line shows that the
        // run also used the stored 7.7.7.
        EXPECT_TRUE(log.Has(platform::LogLevel::Info, "latest_version: 7.7.7")) << outcome << ": read from the store";
    }
}

TEST_F(ServicesRunTest, ABadRemoteConfigFileIsABadOption) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The misspelt "valeus" is the point of its case and has to stay: an unknown member is an
    // error and is not ignored.
    const std::vector<Case> cases = {
        {"not JSON", "{", "not a JSON object"},
        {"an unknown outcome", R"({"fetch": "sometimes"})", "\"fetch\" must be one of"},
        {"values that are not a map", R"({"values": [1]})", "\"values\" must be an object"},
        {"an unknown member", R"({"valeus": {}})", "unknown member"},
    };
    for (const auto& c : cases) {
        auto r = Run({"--remote-config", File("bad.json", c.text)});
        EXPECT_EQ(r.code, 2) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    }
    // The file is not created, so this covers a path that cannot be read, which gets the same exit
    // code as bad contents.
    auto missing = Run({"--remote-config", (files_ / "none.json").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("--remote-config: cannot read"), std::string::npos) << missing.err;
}

TEST_F(ServicesRunTest, TheNoConnectionDialogShowsWhileTheNetworkIsOffAndGoesWhenItIsBack) {
    const auto script = File("net.txt", "network off\nseconds 5\ndump\nnetwork on\nseconds 5\ndump\n");
    auto r = Run({"--script", script});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto first = r.out.find("script: dump (line 3)");
    const auto second = r.out.find("script: dump (line 6)");
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(second, std::string::npos) << r.out;
    // Cuts the output at the second dump; without the cut, the dialog seen while offline would
    // also turn up in the online part.
    const std::string offline = r.out.substr(first, second - first);
    const std::string online = r.out.substr(second);
    EXPECT_NE(offline.find("dialog InternetCheck (InternetCheckDialog)"), std::string::npos) << offline;
    EXPECT_EQ(online.find("InternetCheck"), std::string::npos) << online;
}

TEST_F(ServicesRunTest, RetryingWhileOfflineGreysTheButtonForAWhileAndKeepsTheDialog) {
    const auto script = File("retry.txt",
                             "network off\nseconds 3\ntap InternetCheck/Panel/TryAgain\nframes 1\ndump\nseconds 3.1\ndump\n");
    auto r = Run({"--script", script});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto first = r.out.find("script: dump (line 5)");
    const auto second = r.out.find("script: dump (line 7)");
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(second, std::string::npos) << r.out;
    const std::string waiting = r.out.substr(first, second - first);
    const std::string after = r.out.substr(second);
    EXPECT_NE(waiting.find("TryAgain: image \"UI/Common/ButtonGreen\" #808080FF, button not interactable"), std::string::npos)
        << waiting;
    // The newline straight after "button" matters: with it, neither the grey tint nor "not
    // interactable" can be present, while a shorter text would also match a disabled button.
    EXPECT_NE(after.find("TryAgain: image \"UI/Common/ButtonGreen\", button\n"), std::string::npos) << after;
    EXPECT_NE(after.find("dialog InternetCheck"), std::string::npos) << after;
}

TEST_F(ServicesRunTest, NotificationsListShowsTheWeekAtTheConfiguredHoursAndNothingInThePast) {
    struct Case {
        const char* now;
        const char* first;
        const char* last;
    };
    // Slots are at 08:00 and 20:00, two a day for 14 in all. At 10:00 the day's first slot has
    // passed, so the list runs from 20:00 that day to 08:00 on the 21st. At 23:00 both have
    // passed, so it runs from 08:00 on the 15th to 20:00 on the 21st.
    for (Case c : {Case{"2026-03-14T10:00:00Z", "  1  2026-03-14 20:00:00  gatehold: ", " 14  2026-03-21 08:00:00  gatehold: "},
                   Case{"2026-03-14T23:00:00Z", "  1  2026-03-15 08:00:00  gatehold: ", " 14  2026-03-21 20:00:00  gatehold: "}}) {
        // Both cases use the same data folder, so the second run has to replace the first one's
        // schedule; adding to it would break the row count below.
        ASSERT_EQ(Run({}, c.now).code, 0) << c.now;
        auto r = Gatehold({"notifications", "list", "--data", data_.Path().string()});
        ASSERT_EQ(r.code, 0) << r.err;
        std::istringstream lines(r.out);
        std::vector<std::string> rows;
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        // One heading and 14 notifications; the assertion also guards rows[14].
        ASSERT_EQ(rows.size(), 15u) << r.out;
        EXPECT_EQ(rows[0], "14 notifications scheduled (UTC):");
        EXPECT_EQ(rows[1].rfind(c.first, 0), 0u) << c.now << "\n" << r.out;
        EXPECT_EQ(rows[14].rfind(c.last, 0), 0u) << c.now << "\n" << r.out;
    }
}

TEST_F(ServicesRunTest, AnalyticsTailPrintsTheLastEventsAndSkipsACutShortLine) {
    ASSERT_EQ(Run().code, 0);
    auto r = Gatehold({"analytics", "tail", "-n", "2", "--data", data_.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The two quit events, oldest first. Parameters follow the event name as key="value" in their
    // written order.
    EXPECT_EQ(r.out,
              "2026-03-14 10:00:01  GameAnalytics  progression  status=\"Complete\" progression=\"game\"\n"
              "2026-03-14 10:00:01  Facebook  End Game\n");
    {
        // Adds a record without its end, as an interrupted write would leave. The enclosing block
        // closes the stream, so the text is on disk before the next command reads the log.
        std::ofstream cut(data_ / "analytics.jsonl", std::ios::app);
        cut << R"({"t":"2026-03-14T10:00:02Z","backend":"Fire)";
    }
    r = Gatehold({"analytics", "tail", "-n", "1", "--data", data_.Path().string()});
    // The count applies to whole events: the cut line does not use up the single one asked for,
    // and is reported separately.
    EXPECT_EQ(r.out, "2026-03-14 10:00:01  Facebook  End Game\n(1 incomplete line skipped)\n");

    auto missing = Gatehold({"analytics", "tail", "--data", (data_ / "nope").string()});
    EXPECT_EQ(missing.code, 2);
    // This folder exists but no session has used it, so having no schedule is an ordinary answer,
    // unlike the missing folder above.
    auto empty = Gatehold({"notifications", "list", "--data", files_.Path().string()});
    EXPECT_EQ(empty.out, "no notifications scheduled\n");
}

TEST(ServicesContentTest, TheContentCheckReportsTheServicesSettingsAndWhatTheyCannotWorkWith) {
    auto shipped = Gatehold({"content", "check"});
    EXPECT_EQ(shipped.code, 0) << shipped.err;
    // These counts come from the shipped content, so adding a network or a notification text there
    // means changing them here.
    EXPECT_NE(shipped.out.find("2 ad networks, 4 notification texts"), std::string::npos) << shipped.out;
    // Printed as information with exit code 0: having no probe address is allowed, while the
    // unusable one below is an error.
    EXPECT_NE(shipped.out.find("no probe address"), std::string::npos) << shipped.out;
    struct Case {
        const char* asset;
        std::function<void(nlohmann::json&)> breakIt;
        const char* expected;
    };
    // The numbers sit just outside what is accepted: hour 24 is one past 23, and an interval or
    // timeout of 0 leaves no time at all. The file address is well formed but has a scheme the
    // check refuses.
    const Case cases[] = {
        {"ThirdPartyConfig", [](json& c) { c["pushNotiConfig"]["hourToPush"] = 24; }, "pushNotiConfig.hourToPush: 24"},
        {"ThirdPartyConfig", [](json& c) { c["pushNotiConfig"]["interval"] = 0; }, "pushNotiConfig.interval: 0"},
        {"ConnectivityConfig", [](json& c) { c["probeUrl"] = "file:///etc/passwd"; }, "probeUrl"},
        {"ConnectivityConfig", [](json& c) { c["probeTimeoutSeconds"] = 0; }, "probeTimeoutSeconds"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that one broken setting cannot cause the next case's error.
        test::ShippedContentCopy copy;
        copy.Edit(c.asset, c.breakIt);
        auto r = copy.Check();
        EXPECT_EQ(r.code, 1) << c.expected;
        EXPECT_NE(r.err.find(std::string("GameAssets/") + c.asset + ".json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace gatehold::app
