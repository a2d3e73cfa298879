/*
 * Covers the match record from single actions up to its whole JSON form. AddAction packs one or
 * two slots into a number, ToJson writes the record with its members in a fixed order, and
 * FromJson reads it back leniently: a bad member keeps its default and leaves a note instead of
 * failing the record. FromJsonText sits in front and refuses text that does not parse to an
 * object.
 */
#include "matches/records/GameMatchData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace gatehold {
namespace {

using ActionType = GameMatchData::ActionType;
using nlohmann::json;

// The packed number is first + 256 * second: slots 3 and 7 give 3 + 1792 = 1795, and 0 and 14 give
// 3584. With 255 in both places the result is 65535. A second slot of -1 means there is none, and
// the first is then stored unchanged, even when it is -1 itself.
TEST(GameMatchData, SlotsArePackedFirstAndSecondAndReadBackBothWays) {
    struct Case {
        ActionType type;
        int32_t first, second, packed;
    };
    GameMatchData record;
    for (const Case& c : {Case{ActionType::BUY_HERO, 3, -1, 3}, Case{ActionType::SWAP_HERO, 3, 7, 1795},
                          Case{ActionType::MERGE_HERO, 14, 0, 14}, Case{ActionType::CHANGE_SLOT, 0, 14, 3584},
                          Case{ActionType::MERGE_HERO, 255, 255, 65535}, Case{ActionType::LEVEL_UP_HERO, -1, -1, -1}}) {
        record.AddAction(1, c.type, 101, c.first, c.second);
        const GameMatchData::IngameAction& action = record.Actions.back();
        EXPECT_EQ(action.Slot, c.packed) << c.first << "," << c.second;
        // Slot 3 alone is stored as 3, the same number as the pair 3 and 0, so a missing second
        // slot cannot be recovered from the packed value.
        if (c.second == -1) continue;
        EXPECT_EQ(action.FirstSlot(), c.first) << c.packed;
        EXPECT_EQ(action.SecondSlot(), c.second) << c.packed;
    }
}

TEST(GameMatchData, AnActionReadsAsTimeTypeHeroAndSlot) {
    // Times print in short form: 0.1f as 0.1 and a whole 3 without decimals. A type outside the
    // enum prints as its number, as 42 does below.
    EXPECT_EQ(GameMatchData::IngameAction(12.5f, ActionType::SWAP_HERO, 101, 1795).ToString(), "12.5 - SWAP_HERO - 101 - 1795");
    EXPECT_EQ(GameMatchData::IngameAction(0.1f, ActionType::LEVEL_UP_HERO, 7, -1).ToString(), "0.1 - LEVEL_UP_HERO - 7 - -1");
    EXPECT_EQ(GameMatchData::IngameAction(3, static_cast<ActionType>(42), 7, 0).ToString(), "3 - 42 - 7 - 0");
}

TEST(GameMatchData, TheJsonFormReadsBackAsTheSameRecord) {
    // The constructor argument becomes Version, which is 1 when a record is read without one.
    GameMatchData record(3);
    record.id = "doc-1";
    record.PlayerName = "MossyNewt";
    record.Trophy = 420;
    // This and the fractional times below are exact in binary, so they pass through the JSON text
    // without rounding.
    record.DeckPower = 31.25f;
    record.MapSkin = 302;
    record.Deck = {{101, 2}, {104, 1}};
    record.LineUp = record.Deck;
    record.AddAction(0.5f, ActionType::BUY_HERO, 101, 4);
    record.AddAction(2.25f, ActionType::MERGE_HERO, 101, 4, 9);
    record.AddAction(3, ActionType::LEVEL_UP_HERO, 104, -1);
    // The ordered type keeps members as they were inserted, while plain `json` sorts them by name,
    // so the order can be checked just on this one. The reading below goes through dumped text, as
    // a stored record would.
    const nlohmann::ordered_json ordered = record.ToJson();
    const json written = json::parse(ordered.dump());
    // The members in the stored form's order, `id` first.
    std::vector<std::string> names;
    for (const auto& [key, value] : ordered.items()) names.push_back(key);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "PlayerName", "Trophy", "DeckPower", "MapSkin", "Version", "Deck", "LineUp",
                                               "Actions"}));
    // Merging slots 4 and 9 packs to 4 + 9 * 256 = 2308.
    EXPECT_EQ(written["Actions"][1], (json{{"Time", 2.25}, {"Type", 4}, {"Hero", 101}, {"Slot", 2308}}));

    std::vector<GameMatchData::ReadNote> notes;
    const auto read = GameMatchData::FromJson(written, &notes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(read->id, "doc-1");
    EXPECT_EQ(read->PlayerName, "MossyNewt");
    EXPECT_EQ(read->Trophy, 420);
    EXPECT_FLOAT_EQ(read->DeckPower, 31.25f);
    EXPECT_EQ(read->MapSkin, 302);
    EXPECT_EQ(read->Version, 3);
    ASSERT_EQ(read->Deck.size(), 2u);
    EXPECT_EQ(read->Deck[1].Id, 104);
    EXPECT_EQ(read->LineUp.size(), 2u);
    ASSERT_EQ(read->Actions.size(), 3u);
    EXPECT_EQ(read->Actions[1].ToString(), "2.25 - MERGE_HERO - 101 - 2308");
    EXPECT_EQ(read->Actions[2].Slot, -1);
}

// Each member on its own: missing keeps the default quietly, the wrong kind keeps it and is
// noted.
TEST(GameMatchData, EachTopLevelMemberMissingOrOfTheWrongKindKeepsItsDefault) {
    // Pairs a member with a value it must refuse and a check that the field still has its default.
    struct Case {
        const char* member;
        json wrong;
        std::function<bool(const GameMatchData&)> isDefault;
    };
    // No value here equals its field's default, so a default found after reading cannot have come
    // from the input.
    const json full = {{"id", "x"},       {"PlayerName", "Ann"}, {"Trophy", 5},   {"DeckPower", 2.5},
                       {"MapSkin", 302},  {"Version", 4},        {"Deck", json::array({{{"Id", 101}, {"Class", 1}}})},
                       {"LineUp", json::array({{{"Id", 101}, {"Class", 1}}})},
                       {"Actions", json::array({{{"Time", 1}, {"Type", 0}, {"Hero", 101}, {"Slot", 2}}})}};
    // Several values would convert quietly in C++: true to 1, and 1.5 to 1. 4294967296 is 2 to the
    // power of 32 and would become 0 if cut to 32 bits, which equals the default, so there the
    // note is what shows the refusal. 1e300 is beyond the range of a float.
    for (const Case& c : {
             Case{"id", 12, [](const GameMatchData& r) { return r.id.empty(); }},
             Case{"PlayerName", json::array(), [](const GameMatchData& r) { return r.PlayerName.empty(); }},
             Case{"Trophy", "many", [](const GameMatchData& r) { return r.Trophy == 0; }},
             Case{"Trophy", 1.5, [](const GameMatchData& r) { return r.Trophy == 0; }},
             Case{"Trophy", 4294967296.0, [](const GameMatchData& r) { return r.Trophy == 0; }},
             Case{"DeckPower", "strong", [](const GameMatchData& r) { return r.DeckPower == 0; }},
             Case{"DeckPower", 1e300, [](const GameMatchData& r) { return r.DeckPower == 0; }},
             Case{"MapSkin", true, [](const GameMatchData& r) { return r.MapSkin == 0; }},
             Case{"Version", json::object(), [](const GameMatchData& r) { return r.Version == 1; }},
             Case{"Deck", "all", [](const GameMatchData& r) { return r.Deck.empty(); }},
             Case{"LineUp", 3, [](const GameMatchData& r) { return r.LineUp.empty(); }},
             Case{"Actions", json::object(), [](const GameMatchData& r) { return r.Actions.empty(); }},
         }) {
        // Both variants start from a fresh copy of the full record, so a single member is damaged
        // at a time.
        json missing = full;
        missing.erase(c.member);
        std::vector<GameMatchData::ReadNote> notes;
        auto read = GameMatchData::FromJson(missing, &notes);
        ASSERT_TRUE(read) << c.member;
        EXPECT_TRUE(c.isDefault(*read)) << c.member << " missing";
        // This also leaves the list empty for the second read, so the one note expected there
        // belongs to the wrong value.
        EXPECT_TRUE(notes.empty()) << c.member << " missing";

        json wrong = full;
        wrong[c.member] = c.wrong;
        read = GameMatchData::FromJson(wrong, &notes);
        ASSERT_TRUE(read) << c.member;
        EXPECT_TRUE(c.isDefault(*read)) << c.member << " = " << c.wrong.dump();
        ASSERT_EQ(notes.size(), 1u) << c.member << " = " << c.wrong.dump();
        EXPECT_EQ(notes[0].member, c.member);
        // -1 marks a note about the record itself rather than an entry of a list.
        EXPECT_EQ(notes[0].index, -1);
    }
}

// Inside list entries a missing member is noted, unlike at the top level. Damaged entries are kept
// rather than dropped: the 7 in the deck still takes up index 1, so the indexes in the notes match
// those in the input.
TEST(GameMatchData, EntriesOfTheListsAreNotedMemberByMemberAndKeepTheirPlace) {
    const json record = {{"Deck", json::array({{{"Id", 101}}, 7, {{"Id", "103"}, {"Class", 2}}})},
                         {"Actions", json::array({{{"Time", 1}, {"Type", 0}, {"Hero", 101}, {"Slot", 2}},
                                                  {{"Time", "soon"}, {"Type", 0}, {"Hero", 101}, {"Slot", 2}},
                                                  {{"Type", 5}, {"Hero", 101}, {"Slot", -1}},
                                                  {{"Time", 4}, {"Type", 0}, {"Hero", 101}, {"Slot", 3}, {"Extra", 1}}})}};
    std::vector<GameMatchData::ReadNote> notes;
    const auto read = GameMatchData::FromJson(record, &notes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Deck.size(), 3u);
    ASSERT_EQ(read->Actions.size(), 4u);
    EXPECT_EQ(read->Deck[0].Id, 101);
    EXPECT_EQ(read->Deck[2].Class, 2);
    EXPECT_EQ(read->Actions[3].Slot, 3);
    std::vector<std::string> seen;
    // Flattens each note to one line, so a single comparison covers the wording, the position and
    // the order, Deck before Actions.
    for (const auto& n : notes) seen.push_back(n.member + " (" + n.list + " " + std::to_string(n.index) + "): " + n.message);
    // An unknown member is no fault: a later version may add one.
    EXPECT_EQ(seen, (std::vector<std::string>{"Deck[0].Class (Deck 0): missing", "Deck[1] (Deck 1): expected an object",
                                              "Deck[2].Id (Deck 2): expected a whole number",
                                              "Actions[1].Time (Actions 1): expected a number",
                                              "Actions[2].Time (Actions 2): missing"}));
}

TEST(GameMatchData, TextThatIsNotOneJsonObjectIsNoRecord) {
    // The array and the string are valid JSON but not objects. The others fail to parse: NaN is no
    // JSON value, and a comma may not follow the last member.
    for (const char* text : {"", "{", "[1, 2]", "\"record\"", "{\"Trophy\": 1,}", "{\"Trophy\": NaN}"}) {
        // Declared inside the loop, so an error left by an earlier text cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(GameMatchData::FromJsonText(text, nullptr, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // An empty object is still a record, because every top-level member may be missing.
    EXPECT_TRUE(GameMatchData::FromJsonText("{}"));
}

}  // namespace
}  // namespace gatehold
