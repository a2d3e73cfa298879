// A Coop match as a player reaches it through the program: the main screen's Coop button, the
// partner search, the match on the shared path to the common gate, the results and back, the
// plays it spends and what refills them, and two folders meeting through one cloud.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// Default clock of the commands here. The 10:30 refill written into a save and the 14:00 run are
// both measured from it.
constexpr const char* kNow = "2026-12-20T10:00:00Z";

// One temp folder holds everything a test needs: a data folder for each player, the scripts and a
// single cloud database. Each step is a separate call of the program, so a test follows a player
// by passing the same data folder again.
class CoopRunTest : public ::testing::Test {
protected:
    // The arguments are taken by value and the shared options are appended, so the caller's
    // subcommand stays in front. An empty `script` means no --script option at all.
    test::ProgramResult Command(std::vector<std::string> args, const fs::path& data, const std::string& script = "",
                                const std::string& now = kNow) {
        // Every call names the same cloud file whatever its data folder, which is what lets two
        // folders find each other.
        for (const std::string& a : {std::string("--data"), data.string(), std::string("--now"), now, std::string("--cloud"),
                                     (folder_ / "cloud.db").string()})
            args.push_back(a);
        if (!script.empty()) {
            // The counter gives each script its own file, script1.txt, script2.txt and so on, so
            // an earlier one stays on disk as it was run.
            const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
            test::Put(file, script);
            args.push_back("--script");
            args.push_back(file.string());
        }
        return test::Gatehold(args);
    }
    // No script goes along, so the match has to reach its end by itself.
    test::ProgramResult PlayCoop(const fs::path& data, const std::string& seed, bool autoplay) {
        std::vector<std::string> args{"play", "coop", "--seed", seed};
        if (autoplay) args.push_back("--autoplay");
        return Command(args, data);
    }
    nlohmann::json Save(const fs::path& data) {
        const test::ProgramResult dumped = test::Gatehold({"save", "dump", "UserSaveData", "--data", data.string()});
        EXPECT_EQ(dumped.code, 0) << dumped.err;
        // Exceptions are off: output that is not JSON gives a discarded value here instead of
        // throwing in the parser.
        return nlohmann::json::parse(dumped.out, nullptr, false);
    }
    // A value of the result line, e.g. Key(out, "wave").
    static long long Key(const std::string& out, const std::string& key) {
        // The word boundary keeps "wave" from matching inside "best_wave", as the underscore
        // counts as a word character. The dot stops at a line break, so the key must be on the
        // result line itself.
        std::smatch m;
        // Far below any expected value, so a missing key fails both the comparisons for equality
        // and those with a lower bound.
        if (!std::regex_search(out, m, std::regex("result: mode=coop .*\\b" + key + "=(-?\\d+)"))) return -1000000;
        return std::stoll(m[1].str());
    }
    // The health of each spawn of `side`'s board in `wave`, in spawn order.
    static std::vector<long long> Healths(const std::string& out, const std::string& side, int wave) {
        std::vector<long long> healths;
        // The text " health" right after the number keeps wave 1 from also matching wave 12.
        const std::regex line("spawn " + side + " #\\d+ mob .* wave " + std::to_string(wave) + " health (\\d+)");
        for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) healths.push_back(std::stoll((*it)[1].str()));
        return healths;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    test::TempFolder folder_;
    int scripts_ = 0;
};

TEST_F(CoopRunTest, AFreshFolderPlaysOneMatchToTheCommonGateAndSettlesItsCardPointsAndPlays) {
    const fs::path data = folder_ / "a";
    const test::ProgramResult r = PlayCoop(data, "5", true);
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // The checks down to the results line are built on this one number, so it is first held to the
    // range where one wave gives one card point.
    const long long wave = Key(r.out, "wave");
    ASSERT_GE(wave, 1) << r.out;
    ASSERT_LE(wave, 40) << "past wave 40 a wave adds two card points";
    EXPECT_EQ(Key(r.out, "card_points"), wave) << "one card point a wave up to wave 40";
    EXPECT_TRUE(std::regex_search(r.out, std::regex("result: mode=coop reason=gate "))) << r.out;
    EXPECT_TRUE(Has(r.out, "match: common gate reached by ")) << r.out;
    EXPECT_TRUE(Has(r.out, ": onto the shared path")) << r.out;
    // In a fresh folder the best wave and the card points start at 0, so with 7 waves the line
    // reads "coop wave 7, best wave 0 -> 7, card points 7: 0 -> 7, searches 1 -> 2".
    const std::string w = std::to_string(wave);
    EXPECT_TRUE(Has(r.out, "results: coop wave " + w + ", best wave 0 -> " + w + ", card points " + w + ": 0 -> " + w +
                               ", searches 1 -> 2"))
        << r.out;
    // Health grows by every spawn, the step by every wave, alike on both boards.
    for (const char* side : {"local", "opponent"}) {
        const std::vector<long long> first = Healths(r.out, side, 1);
        ASSERT_GE(first.size(), 3u) << side;
        // Only the first three are spelled out, since the number of spawns in a wave is not fixed
        // here; a step of 10 gives 100, 110, 120.
        EXPECT_EQ(std::vector<long long>(first.begin(), first.begin() + 3), (std::vector<long long>{100, 110, 120})) << side;
        const std::vector<long long> second = Healths(r.out, side, 2);
        ASSERT_GE(second.size(), 2u) << side;
        // The bigger step takes hold after the first spawn of wave 2. If wave 1 had five spawns,
        // 100 to 140, wave 2 would open with 150 and go on with 170.
        EXPECT_EQ(second[0], first.back() + 10) << side << ": the last step of wave 1 is still 10";
        EXPECT_EQ(second[1] - second[0], 20) << side;
    }
    // Compares the whole first wave, beyond the three values checked on each board above.
    EXPECT_EQ(Healths(r.out, "local", 1), Healths(r.out, "opponent", 1));
    const nlohmann::json save = Save(data);
    // Read from disk after the match: a new player's 5 plays are down to 4, and the search count
    // agrees with the "1 -> 2" of the results line.
    EXPECT_EQ(save["coopPlayTime"], 4) << "one play spent";
    EXPECT_EQ(save["coopPlayCount"], 1);
    EXPECT_EQ(save["coopPlayTimeForSearching"], 2);
}

TEST_F(CoopRunTest, FivePlaysSpentTheSixthWaitsForTheRefillThatTheClockOrTheDiamondsBring) {
    const fs::path data = folder_ / "a";
    // The clock stands still between the matches, so no refill can slip in and the five plays
    // really run out.
    for (int i = 0; i < 5; ++i) {
        const test::ProgramResult r = PlayCoop(data, std::to_string(i + 1), false);
        ASSERT_EQ(r.code, 0) << "match " << i + 1 << "\n" << r.err;
    }
    const test::ProgramResult refused = PlayCoop(data, "6", false);
    EXPECT_EQ(refused.code, 1);
    // The digits of the time are left open because it is printed in local time, which depends on
    // the machine's time zone.
    EXPECT_TRUE(std::regex_search(refused.err, std::regex("no Coop plays left: they refill at 2026-12-20 \\d\\d:\\d\\d:\\d\\d local time")))
        << refused.err;
    EXPECT_FALSE(Has(refused.out, "phase CoopFindOpponent")) << "the button refuses; no search starts";

    // The main screen counts down and offers the diamonds; 20 of them (a new player's) refill at once.
    const fs::path copy = folder_ / "copy";
    // The purchase is made in a copy, so the original folder still has no plays left when the
    // later clock is tried on it.
    fs::copy(data, copy, fs::copy_options::recursive);
    const test::ProgramResult bought =
        Command({"run"}, copy, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\nframes 1\ndump\ntap Main/Coop/Buy\nframes 1\ndump\n");
    ASSERT_EQ(bought.code, 0) << bought.err;
    const std::vector<std::string> dumps = test::ScriptDumps(bought.out);
    ASSERT_EQ(dumps.size(), 2u) << bought.out;
    EXPECT_TRUE(Has(dumps[0], "Play: image \"UI/Common/ButtonGreen\", button not interactable")) << dumps[0];
    // Allows exactly one line between the heading and its time, so a time elsewhere in the dump
    // does not count. The hours are optional: both "01:59:30" and "59:30" match.
    EXPECT_TRUE(std::regex_search(dumps[0], std::regex("CountDown\n.*\n +Time: text \"(\\d\\d:)?\\d\\d:\\d\\d\""))) << dumps[0];
    EXPECT_TRUE(Has(dumps[0], "Cost: text \"20\"")) << dumps[0];
    EXPECT_TRUE(Has(dumps[1], "Plays: text \"5/5 plays\"")) << dumps[1];
    // Tied to the Diamonds heading in the same way, so another currency's zero cannot pass for it.
    EXPECT_TRUE(std::regex_search(dumps[1], std::regex("Diamonds\n.*\n +Value: text \"0\""))) << dumps[1];

    // Past the refill time the button refills by itself.
    const test::ProgramResult later = Command({"run"}, data, "dump\n", "2026-12-20T14:00:00Z");
    ASSERT_EQ(later.code, 0) << later.err;
    // Taking the dump with at() makes a missing one throw and fail the test instead of reading
    // past the end.
    EXPECT_TRUE(Has(test::ScriptDumps(later.out).at(0), "Plays: text \"5/5 plays\"")) << later.out;
}

TEST_F(CoopRunTest, AVideoForAPlaySendsTheNextSearchCountBackToOne) {
    const fs::path data = folder_ / "a";
    ASSERT_EQ(PlayCoop(data, "1", false).code, 0);
    nlohmann::json save = Save(data);
    // The reset can only be seen from a count above one, so the match before must have raised it.
    ASSERT_EQ(save["coopPlayTimeForSearching"], 2);
    // The last play spent: the video button shows.
    save["coopPlayTime"] = 0;
    save["countDownPlayTime"] = true;
    // Half an hour after the run's clock, so the refill does not come by itself and the play found
    // below is the video's.
    save["coopNextRefreshTime"] = "2026-12-20T10:30:00.0000000+00:00";
    const fs::path edited = folder_ / "UserSaveData.json";
    test::Put(edited, save.dump());
    // Puts the edited block back into the player's folder, where the next run picks it up.
    ASSERT_EQ(test::Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", data.string()}).code, 0);
    const test::ProgramResult video =
        Command({"run"}, data, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\nframes 1\ntap Main/Coop/Ad\nframes 1\n");
    ASSERT_EQ(video.code, 0) << video.err;
    EXPECT_EQ(Save(data)["coopPlayTime"], 1);
    const test::ProgramResult next = PlayCoop(data, "2", false);
    ASSERT_EQ(next.code, 0) << next.err;
    // The count goes from 2 back to 1 with the video, and this search is made with that 1. Without
    // the reset it would show 2.
    EXPECT_TRUE(Has(next.out, "playTime=1")) << next.out;
    // The search just made counts again, so the value is back at 2.
    EXPECT_EQ(Save(data)["coopPlayTimeForSearching"], 2);
}

TEST_F(CoopRunTest, ACancelledSearchSpendsNoPlay) {
    const fs::path data = folder_ / "a";
    const test::ProgramResult r = Command(
        {"run"}, data, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\nframes 1\ntap Main/Coop/Play\nframes 1\ntap FindOpponent/Cancel\nframes 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Shows that a search had really begun, so the untouched 5/5 comes from cancelling and not
    // from a tap that did nothing.
    EXPECT_TRUE(Has(r.out, "search: cancelled after ")) << r.out;
    EXPECT_TRUE(Has(test::ScriptDumps(r.out).at(0), "Plays: text \"5/5 plays\"")) << r.out;
}

TEST_F(CoopRunTest, TwoFoldersSharingACloudMeetAsPartners) {
    const fs::path a = folder_ / "a", b = folder_ / "b";
    const test::ProgramResult first = PlayCoop(a, "5", true);
    ASSERT_EQ(first.code, 0) << first.err;
    std::smatch stored;
    // Group 1 is the collection and group 3 the record's id; group 2 is only the optional "-dev"
    // ending, hence the jump in the indexes used below.
    ASSERT_TRUE(std::regex_search(first.out, stored, std::regex("record stored: (Actions-Coop(-dev)?)/(\\S+)"))) << first.out;
    // Looks the record up through the cloud command, so its storing does not rest on the match's
    // own message alone.
    const test::ProgramResult listed = test::Gatehold({"cloud", "list", stored[1].str(), "--cloud", (folder_ / "cloud.db").string()});
    ASSERT_EQ(listed.code, 0) << listed.err;
    EXPECT_TRUE(Has(listed.out, stored[3].str())) << listed.out;

    // The second player has another data folder but the same cloud, so the first player's record
    // is there to be found.
    const test::ProgramResult second = PlayCoop(b, "6", false);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(Has(second.out, "search: answer after ")) << second.out;
    EXPECT_TRUE(std::regex_search(second.out, std::regex("match: partner: \\S+, \\d+ actions"))) << second.out;
    EXPECT_FALSE(Has(second.out, "match: partner: Coach")) << second.out;
    // Actions of the partner must have been replayed, not just announced; a missing key reads as a
    // large negative number and fails too.
    EXPECT_GT(Key(second.out, "replayed"), 0) << second.out;
}

TEST_F(CoopRunTest, TheCoopButtonLeadsThroughTheSearchTheMatchAndTheResultsBackToMain) {
    const fs::path data = folder_ / "a";
    // The script dumps four times: during the search, after buying a hero, at the results and back
    // on the main screen. The waits are needed because the search and the match take a number of
    // frames the script does not know, and a tap needs its button to be there.
    const test::ProgramResult r = Command({"run", "--seed", "3"}, data,
                                          "type AskName/Panel/Name Ada\n"
                                          "tap AskName/Panel/Confirm\n"
                                          "frames 1\n"
                                          "tap Main/Coop/Play\n"
                                          "frames 1\n"
                                          "dump\n"
                                          "wait-for Ingame/Coop/Deck/Hero0/Buy\n"
                                          "tap Ingame/Coop/Deck/Hero0/Buy\n"
                                          "dump\n"
                                          "wait-for EndCoop/Next\n"
                                          "dump\n"
                                          "tap EndCoop/Next\n"
                                          "frames 1\n"
                                          "dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    EXPECT_TRUE(Has(dumps[0], "dialog FindOpponent (FindOpponentDialog)")) << dumps[0];
    EXPECT_TRUE(Has(r.out, "dialog: \"RandomBoss\" shown")) << r.out;
    EXPECT_TRUE(Has(dumps[1], "view Ingame (IngameView)")) << dumps[1];
    // The tap goes through the Coop deck's own button; the one used slot shows that it reached the
    // local board.
    EXPECT_TRUE(Has(dumps[1], "board local: 1 of 18 slots used")) << "the tap bought on the Coop board\n" << dumps[1];
    EXPECT_FALSE(Has(dumps[1], "Hearts")) << dumps[1];
    EXPECT_TRUE(Has(dumps[2], "view EndCoop (EndCoopView)")) << dumps[2];
    std::smatch cards;
    // The number of cards is captured rather than fixed, as it depends on how far the match went.
    ASSERT_TRUE(std::regex_search(dumps[2], cards, std::regex("Cards: text \"\\+(\\d+) card points\""))) << dumps[2];
    EXPECT_TRUE(Has(dumps[3], "view Main (MainView)")) << dumps[3];
    EXPECT_TRUE(Has(dumps[3], "Plays: text \"4/5 plays\"")) << dumps[3];
    // A new player starts with no card points, so the balance on the main screen must equal the
    // reward just shown: after "+7 card points" it reads 7.
    EXPECT_TRUE(std::regex_search(dumps[3], std::regex("CardPoints\n.*\n +Value: text \"" + cards[1].str() + "\""))) << dumps[3];
}

}  // namespace
}  // namespace gatehold
