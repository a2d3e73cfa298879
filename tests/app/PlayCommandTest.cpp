/*
 * Runs the play command through test::Gatehold and judges it by the exit code, the printed text
 * and the files left in the data folder. PlayPvp fixes the seed and the clock, so two runs in
 * fresh folders can be compared as whole texts once WithoutFolder has masked their paths.
 * MatchLines narrows an output to what the golden file holds, while LastLine and Key pick the
 * result line and its fields apart. Tests that need an earlier save, a record or a script create
 * it first and then start the program on it, so the order of the runs within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// The golden folder is found as a sibling of the config folder: /a/config leads to
// /a/tests/app/golden. GATEHOLD_CONFIG_DIR must not end in a slash, because parent_path would then
// strip only the slash and stay inside the config folder.
fs::path GoldenDir() { return fs::path(GATEHOLD_CONFIG_DIR).parent_path() / "tests/app/golden"; }

// Binary mode keeps the bytes as they are, line endings included, which the golden and
// byte-for-byte comparisons rely on. A file that cannot be opened reads as an empty string, so the
// failure shows in the caller's comparison and not here.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The output with the data folder's name replaced, so that runs in fresh folders compare.
std::string WithoutFolder(std::string out, const fs::path& folder) {
    // The search resumes at the start of the DATA just inserted, so the folder's name must not be
    // empty and must not occur in that text again, or the loop would not end.
    const std::string name = folder.string();
    for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at)) out.replace(at, name.size(), "DATA");
    return out;
}

// The match's own lines and the result: the boot's lines belong to other features.
std::string MatchLines(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line)) {
        // A match line carries its tag after a bracketed prefix, so it is searched for anywhere in
        // the line. The result line has no prefix: rfind with position 0 can match only at the
        // very start.
        if (line.find("] match: ") == std::string::npos && line.rfind("result: ", 0) != 0) continue;
        // The search function's name is the only thing a release build prints otherwise.
        if (const size_t at = line.find("search: findOpponentV2 "); at != std::string::npos)
            line.replace(at, std::string("search: findOpponentV2").size(), "search: findOpponentDev");
        // getline drops the newline, so it is put back. The kept text therefore ends in a newline
        // whenever a line was kept, and the golden file has to end the same way.
        kept += line + "\n";
    }
    return kept;
}

// Trailing newlines are skipped before the line's start is looked for. For "a\nb\n" the end is
// index 2 and the newline before it index 1, so one character from index 2 is taken: "b". With no
// earlier newline the line starts at 0. Empty output, or output of newlines alone, gives an empty
// string: end is then npos and the unsigned arithmetic still leaves nothing to copy.
std::string LastLine(const std::string& out) {
    const size_t end = out.find_last_not_of('\n');
    const size_t start = out.rfind('\n', end);
    return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Seed and clock are fixed here because the golden trace and the comparisons between runs depend
// on both. The extra arguments follow the fixed ones. The data folder is the caller's choice: a
// fresh one gives a new player, a reused one carries on from the earlier save.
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
    // The variable only has to be set; its value is not looked at. The temporary stream closes at
    // the end of this statement, so the next line reads the finished file and the comparison then
    // holds by construction. The golden folder must already exist, as ofstream creates none.
    if (std::getenv("GATEHOLD_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << MatchLines(trace);
    EXPECT_EQ(MatchLines(trace), ReadFile(golden));
    // Nobody plays the local board: the coach's heroes, their effects and abilities hold its gate
    // while the local one falls.
    for (const char* seen : {"match: wave 1 starts", "match: spawn local #1", "match: spawn opponent #1", "match: gate local hit",
                             "match: buy opponent", "match: level-up opponent", "match: kill opponent", "match: income local",
                             "match: effect opponent", "match: ability opponent"})
        EXPECT_NE(trace.find(seen), std::string::npos) << seen;
    // regex_match has to cover the whole line, so a field added, dropped or moved in the result
    // line fails here even if the golden file was just rewritten. Only trophy_change and
    // win_streak may be negative, and sim_seconds has exactly two decimals.
    EXPECT_TRUE(std::regex_match(LastLine(trace), std::regex("result: mode=pvp winner=(local|opponent) reason=hearts "
                                                             "local_hearts=\\d+ opponent_hearts=\\d+ periods=\\d+ "
                                                             "sim_seconds=\\d+\\.\\d\\d frames=\\d+ local_kills=\\d+ "
                                                             "opponent_kills=\\d+ local_actions=\\d+ opponent_actions=\\d+ "
                                                             "replayed=\\d+ kept=\\d+ aborted=\\d+ effects=\\d+ traps=\\d+ "
                                                             "abilities=\\d+ boss_fights=\\d+ trophies=\\d+ trophy_change=-?\\d+ "
                                                             "win_streak=-?\\d+ rank=\\d+ coins=\\d+")))
        << LastLine(trace);

    test::TempFolder second;
    const test::ProgramResult b = PlayPvp(second.Path());
    ASSERT_EQ(b.code, 0) << b.err;
    // This compares the full output, boot lines included, which the golden comparison leaves out.
    // Only the folder's name may differ between the two runs.
    EXPECT_EQ(WithoutFolder(b.out, second.Path()), trace);
}

TEST(PlayCommand, QuietPrintsOnlyTheResultAndTheSaveCountsTheMatch) {
    test::TempFolder data;
    const test::ProgramResult r = PlayPvp(data.Path(), {"--quiet"});
    ASSERT_EQ(r.code, 0) << r.err;
    // This check also covers empty output. For an empty string the next one would hold, since both
    // find and size() - 1 give npos there, but this one fails.
    EXPECT_EQ(r.out.rfind("result: mode=pvp ", 0), 0u) << r.out;
    // The first newline being the last character means that exactly one line was printed.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    const test::ProgramResult saved = test::Gatehold({"save", "dump", "UserData", "--data", data.Path().string()});
    ASSERT_EQ(saved.code, 0) << saved.err;
    // The stats are kept by id: 1010 "Win Count", 1011 "Lose Count" of the shipped definitions.
    const bool won = r.out.find("winner=local") != std::string::npos;
    // The folder was fresh, so the one match leaves a count of 1 under the id of its outcome. The
    // text must match the dump exactly, with its key order and without spaces.
    const std::string counted = std::string("{\"Key\":") + (won ? "1010" : "1011") +
                                ",\"Value\":{\"value\":{\"m_Type\":\"Int\",\"m_IntValue\":1}}}";
    EXPECT_NE(saved.out.find(counted), std::string::npos) << saved.out;
}

// The in-match view's surrender button shows against a recorded opponent; its dialog's
// confirmation gives the match up, which counts a loss.
TEST(PlayCommand, AScriptThatTapsSurrenderAndConfirmsLosesTheMatch) {
    test::TempFolder data;
    const fs::path record = data.Path() / "opponent.json";
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the program is started on it. A named stream still open at that point could leave the
    // text in its buffer.
    std::ofstream(record) << R"({"PlayerName": "Rival", "Trophy": 120, "Deck": [{"Id": 101, "Class": 1}, {"Id": 104, "Class": 1}],
        "LineUp": [{"Id": 101, "Class": 1}, {"Id": 104, "Class": 1}], "Actions": [{"Time": 3.25, "Type": 0, "Hero": 101, "Slot": 4}]})";
    const fs::path script = data.Path() / "surrender.script";
    // The two taps are kept apart by 30 frames because the second is aimed at a button of the
    // dialog that the first one opens.
    std::ofstream(script) << "seconds 8\ntap Ingame/Surrender\nframes 30\ntap Surrender/Panel/Yes\n";
    // The save goes into a subfolder, which keeps the record and the script out of the program's
    // data folder. The dump further down must name the same subfolder.
    const test::ProgramResult r = PlayPvp(data.Path() / "save", {"--opponent", record.string(), "--script", script.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("dialog: \"Surrender\" shown"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("match: local loses (surrender)"), std::string::npos) << r.out;
    // A surrender is reported with no hearts left, however many the gate still had. The three
    // fields are matched as one piece, so their order counts too.
    EXPECT_NE(LastLine(r.out).find("winner=opponent reason=surrender local_hearts=0"), std::string::npos) << LastLine(r.out);
    const test::ProgramResult saved = test::Gatehold({"save", "dump", "UserData", "--data", (data.Path() / "save").string()});
    ASSERT_EQ(saved.code, 0) << saved.err;
    EXPECT_NE(saved.out.find("{\"Key\":1011,\"Value\":{\"value\":{\"m_Type\":\"Int\",\"m_IntValue\":1}}}"), std::string::npos)
        << saved.out;
}

// The long-pause rule: the pause hooks see the wall clock move while no frame passes.
TEST(PlayCommand, APauseOfFiveSecondsDuringPlayLosesTheMatchAndShorterOnesDoNot) {
    // The pause is kept as text because it is pasted into the script as it stands.
    struct Case {
        const char* pause;
        const char* reason;
    };
    // The limit itself counts as too long: 4.9 seconds lets the match go on until the hearts
    // decide it, while 5 already loses it.
    for (const Case& c : {Case{"4.9", "reason=hearts"}, Case{"5", "reason=pause"}, Case{"6", "reason=pause"}}) {
        test::TempFolder data;
        const fs::path script = data.Path() / "pause.script";
        std::ofstream(script) << "seconds 3\ndump\npause " << c.pause << "\n";
        const test::ProgramResult r = PlayPvp(data.Path() / "save", {"--script", script.string()});
        ASSERT_EQ(r.code, 0) << c.pause << ": " << r.err;
        EXPECT_NE(r.out.find("script: dump (line 2)"), std::string::npos) << c.pause;
        EXPECT_NE(LastLine(r.out).find(c.reason), std::string::npos) << c.pause << ": " << LastLine(r.out);
        // Only a loss by pause fixes the winner. For the shorter pause the test checks just that
        // the hearts ended the match.
        if (std::string(c.reason) == "reason=pause") {
            EXPECT_NE(LastLine(r.out).find("winner=opponent"), std::string::npos);
        }
    }
}

// Exit code 2 stands for a command line that cannot be accepted, here an unknown mode and a
// missing one. Code 1 stands for a file that was named properly but holds something unacceptable,
// here a script with a negative pause.
TEST(PlayCommand, AModeItCannotPlayIsABadCommandLine) {
    test::TempFolder data;
    EXPECT_EQ(test::Gatehold({"play", "duel", "--data", data.Path().string()}).code, 2);
    EXPECT_EQ(test::Gatehold({"play", "--data", data.Path().string()}).code, 2);
    const fs::path script = data.Path() / "bad.script";
    std::ofstream(script) << "pause -1\n";
    EXPECT_EQ(PlayPvp(data.Path() / "save", {"--script", script.string()}).code, 1);
}

}  // namespace
}  // namespace gatehold

namespace gatehold {
namespace {

using nlohmann::json;

// Returns the text between " key=" and the next space. The leading space keeps "actions" from
// matching inside "local_actions", but it also means that a field at the very start of the line is
// not found. In "result: mode=pvp effects=12 traps=0" the key "effects" gives "12". For the last
// field find returns npos and substr stops at the line's end. An absent key gives an empty string.
std::string Key(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
}

// The autoplay writes a record that another match replays: the program end to end.
TEST(PlayCommand, AnAutoplayedRecordIsCheckedAndReplayedTheSameOnEveryRun) {
    test::TempFolder folder;
    const fs::path record = folder / "R.json";
    const test::ProgramResult first = PlayPvp(folder / "d1", {"--autoplay", "--record-out", record.string()});
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string firstResult = LastLine(first.out);
    const json written = json::parse(ReadFile(record));
    EXPECT_EQ(written["Deck"], written["LineUp"]);
    EXPECT_FALSE(written["Deck"].empty());
    // Each action counted for the local side must have been written to the record, so the two
    // numbers are equal. This is an ASSERT because the checks below build on the record being
    // complete.
    ASSERT_EQ(std::to_string(written["Actions"].size()), Key(firstResult, "local_actions"));
    EXPECT_GT(written["Actions"].size(), 0u);
    double last = 0;
    for (const json& action : written["Actions"]) {
        // Equal times are allowed, going back is not. The play command refuses a record whose
        // times decrease, so the writer has to keep this order for its own output to be accepted.
        EXPECT_GE(action["Time"].get<double>(), last);
        last = action["Time"].get<double>();
    }
    EXPECT_NE(first.out.find("] match: buy local "), std::string::npos);
    EXPECT_EQ(test::Gatehold({"record", "check", record.string()}).out, "ok\n");

    // The replay uses seed 6 where the record was made with seed 5, so the recorded actions are
    // applied in a match other than the one they came from. Each call needs its own data folder,
    // or the second run would start from the first one's save.
    auto replay = [&](const fs::path& data) {
        return test::Gatehold({"play", "pvp", "--data", data.string(), "--seed", "6", "--now", "2026-12-20T10:00:00Z", "--autoplay",
                               "--opponent", record.string()});
    };
    const test::ProgramResult a = replay(folder / "d2");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_NE(a.out.find("] match: replay opponent #1 "), std::string::npos) << a.out;
    EXPECT_NE(a.out.find(": SUCCESS\n"), std::string::npos);
    const std::string result = LastLine(a.out);
    EXPECT_EQ(result.rfind("result: ", 0), 0u) << result;
    EXPECT_NE(Key(result, "replayed"), "0") << result;
    const test::ProgramResult b = replay(folder / "d3");
    // Both outputs may name the record, but its path is the same in both runs. Only the data
    // folders d2 and d3 have to be masked.
    EXPECT_EQ(WithoutFolder(b.out, folder / "d3"), WithoutFolder(a.out, folder / "d2"));
}

// Every file of a folder, by its path within it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "(folder)";
    return files;
}

// Every argument and input file is judged before the boot writes anything: a refused play leaves
// a player's data folder exactly as it was, though its --now is a day on (the daily login would
// move) and the record check needs the content.
TEST(PlayCommand, ARefusedArgumentOrInputFileLeavesTheDataFolderByteForByte) {
    test::TempFolder folder;
    const fs::path data = folder / "d";
    // The folder needs a save from an accepted play first, and the size check after the snapshot
    // makes sure that the later comparisons are not between nearly empty maps.
    ASSERT_EQ(PlayPvp(data, {"--quiet"}).code, 0);
    const auto before = Files(data);
    ASSERT_GT(before.size(), 3u);
    // The second action's time, 1, lies before the first one's, 2, which breaks the time order a
    // record must keep.
    const fs::path refused = folder / "refused.json";
    std::ofstream(refused) << R"({"Deck": [{"Id": 101, "Class": 1}], "Actions": [{"Time": 2, "Type": 0, "Hero": 101, "Slot": 1},
                                  {"Time": 1, "Type": 0, "Hero": 101, "Slot": 2}]})";
    const fs::path script = folder / "bad.script";
    std::ofstream(script) << "pause -1\n";
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* error;
    };
    // The codes follow the rule of the whole command: 2 where the argument itself is wrong, 1
    // where it names an input file that cannot be read or whose content is refused. An output path
    // that cannot be written to counts as a wrong argument.
    const Case cases[] = {
        {{"--deck", "Nope"}, 2, "gatehold: --deck: no hero \"Nope\" in the content"},
        {{"--opponent", refused.string()}, 1, "gatehold: --opponent: Actions[1].Time: 1 is before 2"},
        {{"--opponent", (folder / "none.json").string()}, 1, "gatehold: --opponent: record: cannot read "},
        {{"--record-out", (folder / "no" / "such" / "r.json").string()}, 2, "gatehold: --record-out: no folder "},
        {{"--record-out", folder.Path().string()}, 2, "gatehold: --record-out: "},
        {{"--script", script.string()}, 1, "gatehold: --script: "},
        {{"--seed", "0x10"}, 2, "gatehold: --seed: expected a whole number"},
        {{"--now", "2026-12-21T10:00:00+02:00"}, 2, "gatehold: --now: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        // The case's arguments come after a valid --now, so the last case gives that option twice
        // and expects the second value to be judged. No seed is passed, since no match should
        // start.
        std::vector<std::string> args{"play", "pvp", "--data", data.string(), "--now", "2026-12-21T10:00:00Z"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ProgramResult r = test::Gatehold(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("play: data folder"), std::string::npos) << r.out;
        // Each case is compared with the same first snapshot, so a write by one case would make
        // the later ones fail as well. Look at the first failing trace.
        EXPECT_EQ(Files(data), before);
    }
    // The same play, accepted, does write: the comparison can tell.
    ASSERT_EQ(test::Gatehold({"play", "pvp", "--data", data.string(), "--now", "2026-12-21T10:00:00Z", "--quiet"}).code, 0);
    EXPECT_NE(Files(data), before);
}

TEST(PlayCommand, ARefusedOpponentRecordEndsThePlayNamingTheProblem) {
    test::TempFolder folder;
    const fs::path record = folder / "bad.json";
    std::ofstream(record) << R"({"Deck": [{"Id": 101, "Class": 1}], "Actions": [{"Time": 2, "Type": 0, "Hero": 101, "Slot": 1},
                                 {"Time": 1, "Type": 0, "Hero": 101, "Slot": 2}]})";
    const test::ProgramResult r = PlayPvp(folder / "d", {"--opponent", record.string()});
    EXPECT_EQ(r.code, 1);
    // The message must name both the action at fault and the one it is compared with, counting
    // from 0.
    EXPECT_NE(r.err.find("gatehold: --opponent: Actions[1].Time: 1 is before 2, the time of Actions[0]"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("match: phase PVPPlay"), std::string::npos);
    const test::ProgramResult missing = PlayPvp(folder / "d", {"--opponent", (folder / "none.json").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("gatehold: --opponent: record: cannot read "), std::string::npos) << missing.err;
}

// A chosen deck plays the match on both boards, and --stats says what every effect, trap and
// ability did, the damage on the board that caused it.
TEST(PlayCommand, ADeckChosenByNamesAndIdsPlaysTheMatchAndStatsListEveryEffectBeforeTheResult) {
    test::TempFolder folder;
    // The deck mixes a name in lower case with an id, so both spellings have to resolve within one
    // list for the match to report 2 heroes.
    const test::ProgramResult r = PlayPvp(folder / "d", {"--autoplay", "--stats", "--deck", "storm caller,104"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("match: PVP match: 2 heroes in the deck"), std::string::npos);
    EXPECT_EQ(r.out.find("match: buy local Ember Acolyte"), std::string::npos);
    std::vector<std::string> stats;
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("stats: ", 0) == 0) stats.push_back(l);
    // One row is expected for each effect, trap and ability, including those that did nothing, as
    // the zeros of the first row show. Adding one to the game changes this number.
    ASSERT_EQ(stats.size(), 27u);
    EXPECT_EQ(stats.front().rfind("stats: BulletPoison local=0 opponent=0 damage=0/0", 0), 0u) << stats.front();
    const std::regex row("stats: [A-Za-z]+ local=\\d+ opponent=\\d+ damage=\\d+/\\d+");
    for (const std::string& s : stats) EXPECT_TRUE(std::regex_match(s, row)) << s;
    // The trailing space ends the name, so a longer name with the same beginning is not taken. The
    // iterator is checked against end() before it is dereferenced.
    const auto chain = std::find_if(stats.begin(), stats.end(), [](const std::string& s) { return s.rfind("stats: BulletDamageChain ", 0) == 0; });
    ASSERT_NE(chain, stats.end());
    EXPECT_EQ(chain->find(" local=0 "), std::string::npos) << *chain;
    EXPECT_EQ(LastLine(r.out).rfind("result: ", 0), 0u);
    EXPECT_NE(Key(LastLine(r.out), "effects"), "0");
    // The saved deck is as it was: the next match plays it.
    const test::ProgramResult next = PlayPvp(folder / "d", {"--quiet"});
    ASSERT_EQ(next.code, 0) << next.err;
    // A quiet run prints only the result, so the line with the deck's size can be looked for only
    // in a run without --quiet, on the same data folder.
    const test::ProgramResult plain = PlayPvp(folder / "d");
    EXPECT_EQ(plain.out.find("match: PVP match: 2 heroes in the deck"), std::string::npos);
}

TEST(PlayCommand, ADeckNamingAnUnknownOrRepeatedHeroOrTooManyIsABadCommandLine) {
    struct Case {
        const char* deck;
        const char* problem;
    };
    // Names and ids are resolved to heroes before duplicates are looked for: 105 is Storm Caller's
    // id, so giving both names her twice. An empty entry between two commas is an error and is not
    // skipped. The last case lists 11 ids, one over the limit of 10.
    const Case cases[] = {
        {"Storm Caller,Nobody", "gatehold: --deck: no hero \"Nobody\" in the content"},
        {"105,Storm Caller", "gatehold: --deck: hero \"Storm Caller\" is named twice"},
        {"105,,104", "gatehold: --deck: an empty hero name"},
        {"101,102,103,104,105,106,107,108,109,110,111", "gatehold: --deck: 11 heroes, more than a deck holds (10)"},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        const test::ProgramResult r = PlayPvp(folder / "d", {"--deck", c.deck});
        EXPECT_EQ(r.code, 2) << c.deck;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << c.deck << ": " << r.err;
        EXPECT_EQ(r.out.find("match: phase PVPPlay"), std::string::npos) << c.deck;
    }
}

}  // namespace
}  // namespace gatehold
