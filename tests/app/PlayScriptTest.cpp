// A whole match played from a UI script, as a person would: deck cards tapped to buy and to level
// up, a hero dragged onto its twin to merge them, and the dumps showing the match view, the
// board, the world-anchored HUD and the tutorial's hand.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// The script file is written before the program starts. The clock is fixed and the seed is 5
// unless the caller gives another, so the same text on a fresh folder plays out the same way.
test::ProgramResult PlayScript(const fs::path& data, const fs::path& script, const std::string& text, const char* seed = "5") {
    test::Put(script, text);
    return test::Gatehold({"play", "pvp", "--data", data.string(), "--seed", seed, "--now", "2026-12-20T10:00:00Z", "--script",
                           script.string()});
}

// Returns one group of the first place where the pattern fits; group 0 is the whole matched text.
// No match, a group the pattern lacks and a group that matched nothing all give an empty string,
// so callers have to check for that before using the result.
std::string Match(const std::string& text, const std::string& pattern, size_t group = 1) {
    std::smatch m;
    const std::regex re(pattern);
    return std::regex_search(text, m, re) && m.size() > group ? m[group].str() : std::string();
}

// The dump is a tree drawn by indentation: Gold stands at six spaces and its children at eight or
// more. The pattern skips only lines with at least eight spaces, so it cannot run on into a
// neighbouring node and take that one's Value. A line reading Value: text "120" gives 120. If the
// node is absent or its text is not all digits, the result is -1, which no real amount can be.
int Gold(const std::string& dump) {
    const std::string gold = Match(dump, R"re(      Gold\n(?:        .*\n)*?        Value: text "(\d+)")re");
    return gold.empty() ? -1 : std::stoi(gold);
}

// The first card's buy price as the dump shows it.
int FirstBuyPrice(const std::string& dump) {
    // Buy must be the line directly below Hero0. Only lines indented by ten or more are skipped
    // after it, which keeps the search inside the Buy button and away from the Cost of another
    // button or card.
    const std::string price = Match(dump, R"re(      Hero0\n        Buy: [^\n]*\n(?:          .*\n)*?          Cost: text "(\d+)")re");
    return price.empty() ? -1 : std::stoi(price);
}

// This gives three dumps: before any purchase, after the first and after the second. Both runs of
// the test below start with it, so a change here moves the positions and dump numbers they share.
constexpr const char* kBuyTwo =
    "seconds 7\n"
    "dump\n"
    "tap Ingame/PVP/Deck/Hero0/Buy\n"
    "frames 2\n"
    "dump\n"
    "tap Ingame/PVP/Deck/Hero0/Buy\n"
    "seconds 1.2\n"
    "dump\n";

TEST(PlayScript, ANewPlayerBuysTwinsByTapMergesThemByDragLevelsUpAndMeetsTheTutorialsStepsInOrder) {
    // First run: where the two heroes land (the board's own random slots, the same on every run).
    test::TempFolder first;
    const test::ProgramResult bought = PlayScript(first.Path(), first / "buy.txt", kBuyTwo);
    ASSERT_EQ(bought.code, 0) << bought.err;
    std::vector<std::string> dumps = test::ScriptDumps(bought.out);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_NE(dumps[0].find("tutorial: step 1, the hand taps Ingame/PVP/Deck/Hero"), std::string::npos) << dumps[0];
    // The gold goes down by the prices the card showed.
    const int gold0 = Gold(dumps[0]), price0 = FirstBuyPrice(dumps[0]);
    // The price is read again after the first purchase, as it need not stay the same. With 100
    // gold and prices of 10 and then 20, the three dumps would show 100, 90 and 70.
    const int gold1 = Gold(dumps[1]), price1 = FirstBuyPrice(dumps[1]);
    ASSERT_GE(gold0, 0);
    ASSERT_GE(price0, 0);
    EXPECT_EQ(gold1, gold0 - price0) << dumps[1];
    EXPECT_EQ(Gold(dumps[2]), gold1 - price1) << dumps[2];
    // Group 0 fetches the tutorial's whole sentence, from which the two slot numbers are then cut.
    // The test thus drags what the hand points at and needs no fixed slots.
    const std::string drag = Match(dumps[2], R"re(tutorial: step 2, the hand drags the hero on slot (\d+) onto slot (\d+))re", 0);
    ASSERT_FALSE(drag.empty()) << dumps[2];
    const std::string from = Match(drag, R"re(slot (\d+) onto)re"), to = Match(drag, R"re(onto slot (\d+))re");
    auto at = [&](const std::string& slot) {
        // The colon after the number keeps slot 1 from matching slot 12, and [^\n]* holds the
        // match to that slot's own line. Only a hero of star 1 and level 1 fits, which is what two
        // fresh twins must be.
        return Match(dumps[2], "  slot " + slot + R"re(: [^\n]* star 1 level 1 at ([0-9.]+, [0-9.]+))re");
    };
    std::string fromAt = at(from), toAt = at(to);
    ASSERT_FALSE(fromAt.empty()) << dumps[2];
    ASSERT_FALSE(toAt.empty()) << dumps[2];
    // The dump writes a position as "1.5, 2.25" while touch-drag takes "1.5 2.25", so the comma
    // goes. The checks above must come first: erase throws if no comma is found.
    fromAt.erase(fromAt.find(','), 1);
    toAt.erase(toAt.find(','), 1);

    // Second run, on a fresh folder: the same, then the drag, a wait and a level-up tap.
    test::TempFolder second;
    // The coordinates from the first run hold here because seed, clock and opening script are the
    // same. Dumps 0 to 2 repeat that run, 3 follows the drag, 4 the six seconds of waiting and 5
    // the level-up.
    const std::string play = std::string(kBuyTwo) + "touch-drag " + fromAt + " " + toAt + "\nframes 2\ndump\nseconds 6\ndump\n" +
                             "tap Ingame/PVP/Deck/Hero0/LevelUp\nframes 1\ndump\n";
    const test::ProgramResult played = PlayScript(second.Path(), second / "play.txt", play);
    ASSERT_EQ(played.code, 0) << played.err;
    dumps = test::ScriptDumps(played.out);
    ASSERT_EQ(dumps.size(), 6u);
    EXPECT_NE(played.out.find("] match: merge local "), std::string::npos) << "the drag merged the twins";
    // The merged hero has to stand on the slot it was dropped on, not on the one it came from.
    EXPECT_NE(dumps[3].find("  slot " + to + ": "), std::string::npos);
    EXPECT_NE(dumps[3].find(" star 2 level 1 at "), std::string::npos) << dumps[3];
    EXPECT_EQ(dumps[3].find("tutorial: "), std::string::npos) << "the merge ends step 2";
    EXPECT_NE(dumps[4].find("tutorial: step 3, the hand taps Ingame/PVP/Deck/Hero"), std::string::npos) << dumps[4];
    EXPECT_NE(played.out.find("] match: level-up local "), std::string::npos);
    EXPECT_NE(dumps[5].find(" star 2 level 2 at "), std::string::npos) << dumps[5];
    EXPECT_EQ(dumps[5].find("tutorial: "), std::string::npos) << "the level-up ends the tutorial";

    // Leaving the results starts the tutorial over: a new player is guided through three matches.
    const test::ProgramResult again = PlayScript(second.Path(), second / "again.txt", "seconds 7\ndump\n", "6");
    ASSERT_EQ(again.code, 0) << again.err;
    dumps = test::ScriptDumps(again.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("view Ingame (IngameView)"), std::string::npos);
    EXPECT_NE(dumps[0].find("tutorial: step 1"), std::string::npos) << dumps[0];
}

TEST(PlayScript, AScriptThatOnlyWaitsSeesTheHeartsGoAsMobsReachTheGateAndTheMatchEnd) {
    test::TempFolder data;
    std::string script;
    // Forty dumps, three seconds apart, cover 120 seconds of waiting, close enough together to
    // catch the hearts between full and none.
    for (int i = 0; i < 40; ++i) script += "seconds 3\ndump\n";
    const test::ProgramResult r = PlayScript(data.Path(), data / "wait.txt", script);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<int> red;
    bool barSeen = false;
    for (const std::string& dump : test::ScriptDumps(r.out)) {
        int n = 0;
        // A heart of the view is red while it is left.
        for (size_t at = dump.find("image \"UI/HUD/Heart\" #FF0000FF"); at != std::string::npos;
             at = dump.find("image \"UI/HUD/Heart\" #FF0000FF", at + 1))
            ++n;
        red.push_back(n);
        barSeen = barSeen || dump.find("\n  bar local #") != std::string::npos || dump.find("(not hit yet)") != std::string::npos;
    }
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red.front(), 3);
    EXPECT_EQ(red.back(), 0);
    // Read backwards the counts must not fall, so read forwards they must not rise: 3, 3, 2, 0
    // passes and 3, 2, 3 does not.
    EXPECT_TRUE(std::is_sorted(red.rbegin(), red.rend())) << "hearts only ever go";
    // At least one dump must show one or two hearts. Otherwise a view that jumped from three
    // straight to none would pass the checks above.
    EXPECT_GT(std::count(red.begin(), red.end(), 1) + std::count(red.begin(), red.end(), 2), 0) << "seen on the way down";
    EXPECT_TRUE(barSeen) << "the mobs' bars are on the HUD";
    EXPECT_NE(r.out.find("] match: local loses (hearts)"), std::string::npos);
    EXPECT_NE(r.out.find("result: mode=pvp winner=opponent reason=hearts local_hearts=0"), std::string::npos);
}

TEST(PlayScript, AgainstARecordedOpponentTheSurrenderButtonGivesTheMatchUpOnceConfirmed) {
    test::TempFolder data;
    // The record has a deck but no actions, so the opponent plays nothing by itself and the
    // surrender alone decides the match.
    test::Put(data / "record.json",
              R"({"PlayerName": "MossyNewt", "Trophy": 1000, "DeckPower": 10.5, "MapSkin": 0, "Version": 1,
                  "Deck": [{"Id": 101, "Class": 1}, {"Id": 104, "Class": 1}], "LineUp": [{"Id": 101, "Class": 1}, {"Id": 104, "Class": 1}],
                  "Actions": []})");
    // The first dump is taken before the surrender and the second five frames after it is
    // confirmed, so the button can be seen to be there and then to be gone.
    test::Put(data / "give-up.txt", "seconds 7\ndump\ntap Ingame/Surrender\nframes 30\ntap Surrender/Panel/Yes\nframes 5\ndump\n");
    const test::ProgramResult r = test::Gatehold({"play", "pvp", "--data", data.Path().string(), "--seed", "5", "--now",
                                                  "2026-12-20T10:00:00Z", "--opponent", (data / "record.json").string(), "--script",
                                                  (data / "give-up.txt").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(dumps[0].find("  Surrender: image \"UI/Common/ButtonRed\", button"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("        Name: text \"MossyNewt\""), std::string::npos);
    EXPECT_NE(r.out.find("] match: local loses (surrender)"), std::string::npos);
    EXPECT_EQ(dumps[1].find("  Surrender: "), std::string::npos) << "the match is over: the button is gone";
    EXPECT_NE(r.out.find("result: mode=pvp winner=opponent reason=surrender"), std::string::npos);
}

}  // namespace
}  // namespace gatehold
