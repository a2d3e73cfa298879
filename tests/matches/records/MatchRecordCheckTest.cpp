/*
 * Tests how match records are judged, both as JSON text and as records already in memory. Many
 * cases start from one valid JSON record, change it, and compare the exact text of the outcome.
 * Faults in the deck or the actions become problems and refuse the record, while faults in the
 * name, trophies, map skin or line-up become fixes and leave it accepted. Problems and fixes are
 * each listed up to a limit, with one last entry counting the rest. The later tests call the name
 * cleaning directly and take their rules from the shipped content instead of the small hand-made
 * board.
 */
#include "matches/records/MatchRecordCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

namespace gatehold {
namespace {

using ActionType = GameMatchData::ActionType;
using nlohmann::json;

// A board of slots 0 to 14, decks of at most 3 heroes 101 to 104 with classes 1 to 5.
MatchRecordRules Rules() {
    MatchRecordRules rules;
    rules.deckSize = 3;
    for (int32_t slot = 0; slot < 15; ++slot) rules.slotIds.push_back(slot);
    // The keys of this map are the known heroes. Hero 103 is known but absent from the deck in
    // Sound(), and 201 is not known at all, so the tests can tell a hero outside the deck from an
    // id that is no hero.
    for (int32_t hero = 101; hero <= 104; ++hero) rules.heroMaxClass[hero] = 5;
    return rules;
}

// A sound record as a board writes it.
json Sound() {
    // An action on two slots packs them as first + 256 * second: 1795 is 3 + 256 * 7, the two
    // slots bought just before. Several entries sit at the edge of what is accepted: two actions
    // share the time 2.0, hero 102 has the highest class 5, the type 5 action has slot -1, and the
    // type 2 action names a hero and a slot the rules do not know. The tests address actions by
    // index, so keep their order.
    return {{"id", "a1"},
            {"PlayerName", "MossyNewt"},
            {"Trophy", 250},
            {"DeckPower", 12.5},
            {"MapSkin", 302},
            {"Version", 1},
            {"Deck", json::array({{{"Id", 101}, {"Class", 1}}, {{"Id", 102}, {"Class", 5}}})},
            {"LineUp", json::array({{{"Id", 101}, {"Class", 1}}, {{"Id", 102}, {"Class", 5}}})},
            {"Actions", json::array({{{"Time", 1.5}, {"Type", 0}, {"Hero", 101}, {"Slot", 3}},
                                     {{"Time", 2.0}, {"Type", 0}, {"Hero", 101}, {"Slot", 7}},
                                     {{"Time", 2.0}, {"Type", 4}, {"Hero", 101}, {"Slot", 1795}},
                                     {{"Time", 4.0}, {"Type", 5}, {"Hero", 102}, {"Slot", -1}},
                                     {{"Time", 5.0}, {"Type", 7}, {"Hero", 101}, {"Slot", 7 + 256 * 8}},
                                     {{"Time", 6.0}, {"Type", 2}, {"Hero", 0}, {"Slot", 99}}})}};
}

// Goes through text so that the reader is tested along with the rules. dump() throws on strings
// that are not valid UTF-8, so broken bytes cannot be tested this way. The record is handed out
// whether or not it was accepted.
MatchRecordCheck CheckJson(const json& j, GameMatchData* out = nullptr) {
    GameMatchData record;
    MatchRecordCheck check = MatchRecordCheck::CheckText(j.dump(), Rules(), record);
    if (out) *out = record;
    return check;
}

TEST(MatchRecordCheck, ASoundRecordIsAcceptedUnchanged) {
    GameMatchData record;
    const MatchRecordCheck check = CheckJson(Sound(), &record);
    EXPECT_TRUE(check.Accepted()) << check.Reason();
    // Checked apart from acceptance, because an accepted record may still have been mended.
    EXPECT_TRUE(check.fixes.empty());
    EXPECT_EQ(record.PlayerName, "MossyNewt");
    EXPECT_EQ(record.Actions.size(), 6u);
}

TEST(MatchRecordCheck, HostileRecordsAreRefusedNamingTheMember) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* problem;
    };
    // The low byte of Slot is the first slot and the high byte the second: 3 + 256 * 3 = 771 names
    // slot 3 twice, and 7 + 256 * 200 = 51207 pairs a valid slot 7 with 200. 70000 is above 65535,
    // the most two bytes hold. The 1795 that suits the type 4 action is refused for a buy, which
    // takes one plain slot id.
    for (const Case& c : {
             // Actions[3] drops from 4 to 1 while the action before it is at 2. Only a step back
             // is refused; equal times pass, as Actions[1] and Actions[2] show in the unchanged
             // record.
             Case{"a decreasing time", [](json& j) { j["Actions"][3]["Time"] = 1.0; },
                  "Actions[3].Time: 1 is before 2, the time of Actions[2]"},
             Case{"a negative time", [](json& j) { j["Actions"][0]["Time"] = -0.5; }, "Actions[0].Time: -0.5 is below 0"},
             Case{"a time beyond a float", [](json& j) { j["Actions"][0]["Time"] = 1e300; },
                  "Actions[0].Time: number out of range"},
             Case{"a time that is text", [](json& j) { j["Actions"][2]["Time"] = "later"; }, "Actions[2].Time: expected a number"},
             Case{"an action without its type", [](json& j) { j["Actions"][1].erase("Type"); }, "Actions[1].Type: missing"},
             Case{"an action that is no object", [](json& j) { j["Actions"][4] = 17; }, "Actions[4]: expected an object"},
             Case{"an unknown action type", [](json& j) { j["Actions"][1]["Type"] = 8; }, "Actions[1].Type: 8 is not an action type"},
             Case{"a negative action type", [](json& j) { j["Actions"][1]["Type"] = -1; }, "Actions[1].Type: -1 is not an action type"},
             Case{"a hero outside the deck", [](json& j) { j["Actions"][0]["Hero"] = 103; }, "Actions[0].Hero: hero 103 is not in the deck"},
             Case{"a level-up of a hero outside the deck", [](json& j) { j["Actions"][3]["Hero"] = 555; },
                  "Actions[3].Hero: hero 555 is not in the deck"},
             Case{"a merge of a slot with itself", [](json& j) { j["Actions"][2]["Slot"] = 3 + 256 * 3; },
                  "Actions[2].Slot: both slots are 3"},
             Case{"a buy on a slot the board lacks", [](json& j) { j["Actions"][0]["Slot"] = 15; },
                  "Actions[0].Slot: 15 is not a slot of the board"},
             Case{"a buy on two slots", [](json& j) { j["Actions"][0]["Slot"] = 1795; },
                  "Actions[0].Slot: 1795 is not a slot of the board"},
             Case{"a move to a slot the board lacks", [](json& j) { j["Actions"][4]["Slot"] = 7 + 256 * 200; },
                  "Actions[4].Slot: second slot 200 is not a slot of the board"},
             Case{"a swap without two slot numbers", [](json& j) { j["Actions"][2]["Slot"] = -1; },
                  "Actions[2].Slot: -1 does not hold two slot numbers"},
             Case{"a slot beyond two bytes", [](json& j) { j["Actions"][2]["Slot"] = 70000; },
                  "Actions[2].Slot: 70000 does not hold two slot numbers"},
             Case{"a deck larger than the deck size",
                  [](json& j) {
                      // Both added heroes are known and of a valid class, so the size is the only
                      // fault: 2 + 2 = 4 against a deck size of 3.
                      for (int32_t id : {103, 104}) j["Deck"].push_back({{"Id", id}, {"Class", 1}});
                  },
                  "Deck: 4 heroes, more than the deck size 3"},
             Case{"a deck naming no hero", [](json& j) { j["Deck"][1]["Id"] = 201; }, "Deck[1].Id: 201 is not a hero"},
             Case{"a deck naming a hero twice", [](json& j) { j["Deck"][1]["Id"] = 101; },
                  "Deck[1].Id: hero 101 is already in the deck at Deck[0]"},
             Case{"a class above the highest a record may hold", [](json& j) { j["Deck"][1]["Class"] = 6; },
                  "Deck[1].Class: 6 is outside the classes 1 to 5 of hero 102"},
             Case{"a class below 1", [](json& j) { j["Deck"][0]["Class"] = 0; },
                  "Deck[0].Class: 0 is outside the classes 1 to 5 of hero 101"},
             Case{"a deck entry of the wrong kind", [](json& j) { j["Deck"][0]["Class"] = "gold"; },
                  "Deck[0].Class: expected a whole number"},
             Case{"a deck that is no list", [](json& j) { j["Deck"] = "all"; }, "Deck: expected a list"},
             Case{"a huge number of actions",
                  [](json& j) {
                      // A copy, not a reference: push_back may move the array's storage and would
                      // leave a reference to its first element dangling.
                      const json buy = j["Actions"][0];
                      // The record already holds 6 actions, so 6 + 1200 = 1206. The copies carry
                      // the time 1.5 after an action at 6, yet the expected reason speaks of the
                      // count alone.
                      for (int i = 0; i < 1200; ++i) j["Actions"].push_back(buy);
                      j["Actions"].back()["Time"] = 1e6;
                  },
                  "Actions: 1206 actions, more than 1000"},
         }) {
        // Rebuilt for each case so that one change cannot leak into the next.
        json record = Sound();
        c.change(record);
        const MatchRecordCheck check = CheckJson(record);
        EXPECT_FALSE(check.Accepted()) << c.name;
        // The whole reason must match, so extra text in it fails the case too. When hero 102 is
        // replaced in the deck, Actions[3] still names 102, yet the reason holds the deck's
        // problem alone.
        EXPECT_EQ(check.Reason(), c.problem) << c.name;
    }
}

TEST(MatchRecordCheck, TimesThatAreNoNumbersInMemoryAreRefused) {
    // Ordered comparisons with NaN are false, so tests for a time below 0 or before the last one
    // would not notice it.
    for (float time : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()}) {
        // Built in memory because JSON has no notation for NaN or infinity; dump() would write
        // them as null.
        GameMatchData record;
        record.Deck = {{101, 1}};
        record.AddAction(1, ActionType::BUY_HERO, 101, 2);
        record.AddAction(time, ActionType::BUY_HERO, 101, 3);
        // Measured against Actions[0], the last action with a finite time. Measured against its
        // neighbour, 0.5 would pass as going forward after negative infinity.
        record.AddAction(0.5f, ActionType::BUY_HERO, 101, 4);
        const MatchRecordCheck check = MatchRecordCheck::Check(record, Rules());
        // The time that is no number does not hide the one after it going back.
        EXPECT_EQ(check.problems, (std::vector<std::string>{"Actions[1].Time: not a finite number",
                                                            "Actions[2].Time: 0.5 is before 1, the time of Actions[0]"}))
            << time;
    }
}

TEST(MatchRecordCheck, TextThatIsNoRecordIsOneProblem) {
    GameMatchData record;
    // A text cut off midway, a list in place of an object, an empty text, and 1048577 spaces, one
    // more than 1 << 20. With no member to name, the problem is filed under "record".
    for (const std::string& text : {std::string("{\"Deck\": ["), std::string("[]"), std::string(""),
                                   std::string((1 << 20) + 1, ' ')}) {
        const MatchRecordCheck check = MatchRecordCheck::CheckText(text, Rules(), record);
        // Fatal on failure because the next line reads the first entry. The message gives the
        // size, since the text itself may be a megabyte long.
        ASSERT_EQ(check.problems.size(), 1u) << text.size();
        // rfind() with position 0 can match only at the very start, which makes this a test of the
        // prefix.
        EXPECT_EQ(check.problems[0].rfind("record: ", 0), 0u) << check.problems[0];
    }
}

TEST(MatchRecordCheck, TextBeyondTheReadersBoundsIsOneProblemNamingTheMember) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    // dump() puts no spaces in, and keeps the ".0" of whole floating-point numbers. The search
    // strings below rely on both.
    const std::string sound = Sound().dump();
    // Replaces the first match only: 2.0 is the time of Actions[1] and Actions[2], so the problem
    // is expected at Actions[1]. If the searched text no longer occurs, find() gives npos and
    // replace() throws, so an unchanged record is not tested by mistake.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = sound;
        return text.replace(text.find(from), from.size(), to);
    };
    std::string deep = "\"Extra\"";
    std::string deepAt = "Extra";
    // Builds the path the problem must name: twenty "[0]" behind the member, although the text
    // nests 50000 lists.
    for (int i = 0; i < 20; ++i) deepAt += "[0]";
    // The numbers are edited as text because 1e400 is beyond the largest double, about 1.8e308, so
    // a json number could not carry it. The NUL follows a complete record, at offset sound.size()
    // counted from 0; the text must be refused for it, not read up to that point and accepted.
    const std::vector<Case> cases = {
        {"a time beyond a double", replaced("\"Time\":2.0", "\"Time\":1e400"), "Actions[1].Time: not a finite number"},
        {"a deck power beyond a double", replaced("\"DeckPower\":12.5", "\"DeckPower\":-1e400"), "DeckPower: not a finite number"},
        {"an unknown member nested too deep",
         replaced("\"MapSkin\"", "\"Extra\":" + std::string(50000, '[') + std::string(50000, ']') + ",\"MapSkin\""),
         deepAt + ": nested deeper than 20"},
        {"bytes after a NUL", sound + std::string(1, '\0') + R"({"Actions":[{"Time":1,"Type":99}]})",
         "record: not JSON: a NUL byte at byte " + std::to_string(sound.size())},
    };
    for (const Case& c : cases) {
        GameMatchData record;
        const MatchRecordCheck check = MatchRecordCheck::CheckText(c.text, Rules(), record);
        EXPECT_EQ(check.problems, std::vector<std::string>{c.problem}) << c.name;
    }
}

TEST(MatchRecordCheck, MendsAreListedUpToTheSameCountAndTheRestCounted) {
    struct Case {
        int emptyEntries;
        size_t listed;
        const char* last;
    };
    // Each empty line-up entry is two mends: its Id and its Class keep their defaults.
    for (const Case& c : {Case{10, 20, "LineUp[11].Class: missing, read as its default"},
                          Case{11, 21, "record: 2 more mends not listed"},
                          Case{200000, 21, "record: 399980 more mends not listed"}}) {
        json record = Sound();
        for (int i = 0; i < c.emptyEntries; ++i) record["LineUp"].push_back(json::object());
        GameMatchData read;
        const MatchRecordCheck check = CheckJson(record, &read);
        EXPECT_TRUE(check.Accepted()) << check.Reason();
        ASSERT_EQ(check.fixes.size(), c.listed) << c.emptyEntries;
        EXPECT_EQ(check.fixes.back(), c.last) << c.emptyEntries;
        EXPECT_EQ(read.LineUp.size(), static_cast<size_t>(c.emptyEntries) + 2) << "the mends are capped, not the record";
    }
}

TEST(MatchRecordCheck, ManyProblemsAreListedUpToACountAndTheRestCounted) {
    json record = Sound();
    // The type is the single fault in each added action: time 10 follows 6, hero 101 is in the
    // deck and slot 1 exists. That makes 40 problems, 20 listed and 20 counted, and 46 actions,
    // well below the limit of 1000.
    for (int i = 0; i < 40; ++i) record["Actions"].push_back({{"Time", 10}, {"Type", 9}, {"Hero", 101}, {"Slot", 1}});
    const MatchRecordCheck check = CheckJson(record);
    ASSERT_EQ(check.problems.size(), MatchRecordRules::kMaxListedProblems + 1);
    EXPECT_EQ(check.problems.back(), "record: 20 more problems not listed");
}

TEST(MatchRecordCheck, TheNameTrophiesAndMembersThatDidNotReadAreMendedNotRefused) {
    json record = Sound();
    // Tags vanish whole, and the line break, the right-to-left override and the control byte are
    // dropped without a space in their place, so the two words join.
    record["PlayerName"] = "<#ff0000><b>Boss</b></color>\n\u202e\x01Mossy<size=200>";
    record["Trophy"] = -40;
    record["MapSkin"] = "../../etc/passwd";
    // Text in place of a number refuses the record when it stands in Deck; in LineUp it falls back
    // to the default.
    record["LineUp"][0]["Id"] = "x";
    GameMatchData read;
    const MatchRecordCheck check = CheckJson(record, &read);
    EXPECT_TRUE(check.Accepted()) << check.Reason();
    EXPECT_EQ(read.PlayerName, "BossMossy");
    EXPECT_EQ(read.Trophy, 0);
    EXPECT_EQ(read.MapSkin, 0);
    // Members that did not read come first, then the values mended afterwards, so the order is
    // part of what is tested.
    EXPECT_EQ(check.fixes, (std::vector<std::string>{"MapSkin: expected a whole number, read as its default",
                                                     "LineUp[0].Id: expected a whole number, read as its default",
                                                     "PlayerName: shown as \"BossMossy\"", "Trophy: -40 read as 0"}));
}

TEST(MatchRecordCheck, NamesLoseMarkupAndHiddenCharactersAndAreCutByCharacter) {
    struct Case {
        std::string in, out;
    };
    // A lone bracket is dropped by itself, while a pair takes its content along. "eleven char x"
    // is cut to twelve characters, which end in a space, and that space is trimmed as well. Bytes
    // that form no valid UTF-8 are left out one by one, including a lead byte at the end with
    // nothing after it.
    for (const Case& c : {
             Case{"MossyNewt", "MossyNewt"},
             Case{"<b>Bold</b>", "Bold"},
             Case{"a<b", "ab"},
             Case{"a>b<c", "abc"},
             Case{"  spaced  ", "spaced"},
             Case{"TwelveLetter", "TwelveLetter"},
             Case{"ThirteenChars", "ThirteenChar"},
             Case{"eleven char x", "eleven char"},
             // Twelve characters of two bytes each stay twelve characters.
             Case{"ÄÖÜäöüßéèêëï", "ÄÖÜäöüßéèêëï"},
             Case{"名前名前名前名前名前名前名前", "名前名前名前名前名前名前"},
             Case{"bad\xff\xfe utf\xc3", "bad utf"},
             Case{"over\xc0\xaflong", "overlong"},
             Case{"tab\tand\x7f del", "taband del"},
             Case{"<><><>", ""},
         }) {
        EXPECT_EQ(MatchRecordCheck::CleanName(c.in, 12), c.out) << c.in;
    }
}

TEST(MatchRecordCheck, TheShippedContentGivesTheDeckSizeHeroesAndClasses) {
    const MatchRecordRules rules = MatchRecordRules::FromContent({0, 1, 2});
    EXPECT_EQ(rules.deckSize, 10);
    EXPECT_EQ(rules.slotIds, (std::vector<int32_t>{0, 1, 2}));
    ASSERT_EQ(rules.heroMaxClass.size(), 14u);
    EXPECT_EQ(rules.heroMaxClass.begin()->first, 101);
    // Fourteen distinct ids with 101 as the lowest and 114 as the highest leave no gap between
    // them.
    EXPECT_EQ(rules.heroMaxClass.rbegin()->first, 114);
    EXPECT_EQ(rules.heroMaxClass.at(105), MatchRecordRules::kMaxCardClass);
    // Card fragments and map skins are items but no heroes.
    EXPECT_FALSE(rules.heroMaxClass.count(201));
    EXPECT_FALSE(rules.heroMaxClass.count(301));
}

// Upgrades go on past a rarity's last row (the shipped rows end at class 10): a player who went
// further is still an opponent, while a class no upgrade reaches is not.
TEST(MatchRecordCheck, ClassesPastTheLastUpgradeRowAreAccepted) {
    const MatchRecordRules rules = MatchRecordRules::FromContent({0, 1, 2, 3, 4, 5, 6, 7});
    struct Case {
        int32_t heroClass;
        const char* problem;  // "" when accepted
    };
    const Case cases[] = {
        {1, ""},
        {10, ""},
        {11, ""},
        {25, ""},
        {MatchRecordRules::kMaxCardClass, ""},
        {MatchRecordRules::kMaxCardClass + 1, "Deck[0].Class: 1001 is outside the classes 1 to 1000 of hero 105"},
        {0, "Deck[0].Class: 0 is outside the classes 1 to 1000 of hero 105"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroClass);
        GameMatchData record;
        record.Deck = {{105, c.heroClass}};
        // With no actions in the record, the slot ids given to the rules play no part, and the
        // class is the only thing that varies.
        record.LineUp = record.Deck;
        const MatchRecordCheck check = MatchRecordCheck::Check(record, rules);
        EXPECT_EQ(check.Reason(), c.problem);
    }
}

}  // namespace
}  // namespace gatehold
