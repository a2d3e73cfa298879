/*
 * Feeds recorded matches to the record check command and compares its exit code and its lines.
 * Each record starts as the sound fixture, is changed in one respect, written to a temporary
 * folder and checked by a run of the program. Three outcomes are kept apart: 0 with a final ok,
 * even when something was mended; 1 for a record that is refused or can't be read; and 2 for a
 * command line without a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/app/RecordFixture.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

using nlohmann::json;

// Some cases edit the dumped text by replacing its first "1.0". That is the time of Actions[0],
// because the library writes object keys in sorted order and Actions comes first. A change to that
// time in the fixture would break them.
json Sound() { return test::SoundRecord(); }

// Binary mode keeps the bytes as given, which the case with a NUL needs. The stream is a
// temporary, so it is closed and flushed at the end of its statement, before the program opens the
// file.
test::ProgramResult Check(const test::TempFolder& folder, const std::string& text) {
    const auto file = folder / "record.json";
    std::ofstream(file, std::ios::binary) << text;
    return test::Gatehold({"record", "check", file.string()});
}

TEST(RecordCommand, ASoundRecordIsOk) {
    test::TempFolder folder;
    const test::ProgramResult r = Check(folder, Sound().dump());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "ok\n");
}

TEST(RecordCommand, EachHostileRecordIsNamedAndExitsOne) {
    // The text is a function, so that both kinds of case fit: a change to the parsed record, and
    // raw text that no json value could produce, such as NaN or broken syntax.
    struct Case {
        const char* name;
        std::function<std::string()> text;
        const char* line;
    };
    // Turns a change into a function that makes the text. The inner lambda holds its own copy of
    // the change and starts from a new sound record each time, so no case sees another's edit.
    auto changed = [](std::function<void(json&)> change) {
        return [change] {
            json j = Sound();
            change(j);
            return j.dump();
        };
    };
    for (const Case& c : {
             Case{"decreasing time", changed([](json& j) { j["Actions"][2]["Time"] = 0.5; }),
                  "Actions[2].Time: 0.5 is before 2, the time of Actions[1]\n"},
             Case{"unknown type", changed([](json& j) { j["Actions"][1]["Type"] = 11; }), "Actions[1].Type: 11 is not an action type\n"},
             Case{"hero outside the deck", changed([](json& j) { j["Actions"][0]["Hero"] = 110; }),
                  "Actions[0].Hero: hero 110 is not in the deck\n"},
             Case{"merge of a slot with itself", changed([](json& j) { j["Actions"][2]["Slot"] = 3 + 256 * 3; }),
                  "Actions[2].Slot: both slots are 3\n"},
             Case{"slot the board lacks", changed([](json& j) { j["Actions"][0]["Slot"] = 18; }),
                  "Actions[0].Slot: 18 is not a slot of the board\n"},
             Case{"deck larger than the deck size",
                  changed([](json& j) {
                      // Adds the nine ids 103 to 111 to the two heroes already there, which makes
                      // 11, one over the limit.
                      for (int32_t id = 103; id <= 111; ++id) j["Deck"].push_back({{"Id", id}, {"Class", 1}});
                  }),
                  "Deck: 11 heroes, more than the deck size 10\n"},
             // Upgrades go past the last row (class 10), but not this far.
             Case{"class out of range", changed([](json& j) { j["Deck"][0]["Class"] = 1001; }),
                  "Deck[0].Class: 1001 is outside the classes 1 to 1000 of hero 101\n"},
             Case{"malformed JSON", [] { return std::string("{\"Deck\": [}"); }, "record: not JSON: "},
             Case{"NaN time", [] { return Sound().dump().replace(Sound().dump().find("1.0"), 3, "NaN"); }, "record: not JSON: "},
             Case{"time too large", changed([](json& j) { j["Actions"][0]["Time"] = 1e39; }), "Actions[0].Time: number out of range\n"},
             Case{"time beyond a double", [] { return Sound().dump().replace(Sound().dump().find("1.0"), 3, "1e400"); },
                  "Actions[0].Time: not a finite number\n"},
             Case{"bytes after a NUL", [] { return Sound().dump() + std::string(1, '\0') + "{\"Deck\": 5}"; },
                  "record: not JSON: a NUL byte at byte "},
             Case{"huge action count",
                  changed([](json& j) {
                      // Adds 1000 copies of the second action to the three of the fixture, which
                      // gives the 1003 in the message.
                      for (int i = 0; i < 1000; ++i) j["Actions"].push_back(j["Actions"][1]);
                  }),
                  "Actions: 1003 actions, more than 1000\n"},
         }) {
        test::TempFolder folder;
        const test::ProgramResult r = Check(folder, c.text());
        EXPECT_EQ(r.code, 1) << c.name << ": " << r.out << r.err;
        // Looks for the expected text anywhere in the output, because some entries give only the
        // start of a line whose end comes from the JSON parser.
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.name << ": " << r.out;
        // A refused record may not be called ok as well.
        EXPECT_EQ(r.out.find("ok\n"), std::string::npos) << c.name;
    }
}

TEST(RecordCommand, MendsAreSaidAndTheRecordIsStillOk) {
    test::TempFolder folder;
    json record = Sound();
    record["PlayerName"] = "<color=red>Red</color>";
    record["Trophy"] = -5;
    const test::ProgramResult r = Check(folder, record.dump());
    EXPECT_EQ(r.code, 0) << r.err;
    // The exact text also fixes the order: the mends first, the name before the trophies, and ok
    // as the last line.
    EXPECT_EQ(r.out, "mended: PlayerName: shown as \"Red\"\nmended: Trophy: -5 read as 0\nok\n");
}

TEST(RecordCommand, MendsAreCappedAsProblemsAre) {
    test::TempFolder folder;
    json record = Sound();
    // Each empty object needs two mends, so 200000 of them make 400000. Twenty are listed and the
    // other 399980 are only counted, which with the ok gives 22 lines.
    for (int i = 0; i < 200000; ++i) record["LineUp"].push_back(json::object());
    const test::ProgramResult r = Check(folder, record.dump());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 22) << "20 mends, the count of the rest, ok";
    EXPECT_NE(r.out.find("\nmended: record: 399980 more mends not listed\nok\n"), std::string::npos) << r.out.substr(0, 2000);
}

// An unreadable file is reported on standard output like any other problem of a record, with code
// 1. Leaving out the file or the subcommand is a usage error, code 2.
TEST(RecordCommand, AFileThatCannotBeReadIsAProblemAndNoFileIsABadCommandLine) {
    test::TempFolder folder;
    const test::ProgramResult missing = test::Gatehold({"record", "check", (folder / "none.json").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out.rfind("record: cannot read ", 0), 0u) << missing.out;
    EXPECT_EQ(test::Gatehold({"record", "check"}).code, 2);
    EXPECT_EQ(test::Gatehold({"record"}).code, 2);
}

}  // namespace
}  // namespace gatehold
