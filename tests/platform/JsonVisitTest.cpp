/*
 * Checks reading and writing of records whose Visit method names each member to whatever visitor
 * it is given. The same Visit drives the reader and the writer, and the order of its calls is the
 * order in which members are read and faults found. ReadJson throws at the first fault unless it
 * is given an error list; then it records the fault, leaves the member at its default and goes on.
 * Members that Visit did not ask for are judged last, once the known ones are read.
 */
#include "platform/JsonVisit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gatehold::platform {

// A specialization of EnumNames has to stand in a namespace that encloses the template, so Rarity
// and its names come before the unnamed namespace opens.
enum class Rarity { Common, Rare, Epic };
template <>
struct EnumNames<Rarity> {
    static constexpr bool kNamed = true;
    // Rarity is written by these names and can be read from them; a plain number such as 2 is
    // accepted too, while an unlisted name is a fault.
    static constexpr std::pair<Rarity, const char*> kValues[] = {
        {Rarity::Common, "Common"}, {Rarity::Rare, "Rare"}, {Rarity::Epic, "Epic"}};
};

namespace {

// Has no EnumNames, so it is read and written as a number, and its uint8_t base sets the range:
// 256 is refused.
enum class Slot : uint8_t { Head, Hand };

// Its defaults differ from empty and zero, so a member that was left alone can be told from one
// that was cleared.
struct Reward {
    std::string id = "none";
    int32_t amount = 1;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("amount", amount);
    }
    bool operator==(const Reward&) const = default;
};

// Covers the kinds of value under test, from narrow and wide integers to nested lists, maps and
// optionals. It has no comparison of its own, so tests compare it member by member.
struct Card {
    std::string uid = "default";
    int32_t level = 1;
    int64_t exp = 0;
    uint8_t stars = 0;
    uint32_t copies = 0;
    float power = 0.5f;
    double ratio = 0;
    bool locked = false;
    Rarity rarity = Rarity::Common;
    Slot slot = Slot::Head;
    Vector3 offset{};
    Color tint{};
    std::vector<Reward> rewards;
    std::vector<std::vector<int>> grid;
    std::map<std::string, int> counts;
    std::optional<int> bonus;
    std::vector<std::optional<int>> gaps;
    Reward main;

    template <class V>
    void Visit(V& v) {
        // These keys are the names used in the JSON and in error paths. Moving a line can change
        // which fault the strict read reports first, and so the results expected below.
        v("uid", uid);
        v("level", level);
        v("exp", exp);
        v("stars", stars);
        v("copies", copies);
        v("power", power);
        v("ratio", ratio);
        v("locked", locked);
        v("rarity", rarity);
        v("slot", slot);
        v("offset", offset);
        v("tint", tint);
        v("rewards", rewards);
        v("grid", grid);
        v("counts", counts);
        v("bonus", bonus);
        v("gaps", gaps);
        v("main", main);
    }
};

// Reads strictly, as no error list is passed: the first fault leaves as a JsonReadError whose path
// starts with Cards.json.
Card Read(const std::string& text) {
    Card card;
    ReadJson(nlohmann::json::parse(text), card, "Cards.json");
    return card;
}

// The error a document gives, or "" when it reads.
std::string ErrorOf(const std::string& text) {
    try {
        Read(text);
    } catch (const JsonReadError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonVisitTest, ReadsEveryKindOfMember) {
    // 9000000000 needs more than 32 bits, and 4000000000 fits uint32_t but not int32_t. The $type
    // member is let through although Card never asks for it, unlike a plain type, which is an
    // unknown member.
    Card card = Read(R"({
        "uid": "c-1", "level": 7, "exp": 9000000000, "stars": 255, "copies": 4000000000,
        "power": 1.25, "ratio": 0.1, "locked": true, "rarity": "Epic", "slot": 1,
        "offset": [1, 2, 3], "tint": [0.5, 0.25, 1],
        "rewards": [{"id": "gold", "amount": 5}, {"id": "gem"}],
        "grid": [[1, 2], [], [3]], "counts": {"a": 1, "b": 2}, "bonus": 3, "gaps": [1, null, 2],
        "main": {"amount": 2}, "$type": "Card"
    })");
    EXPECT_EQ(card.uid, "c-1");
    EXPECT_EQ(card.level, 7);
    EXPECT_EQ(card.exp, 9000000000);
    EXPECT_EQ(card.stars, 255);
    EXPECT_EQ(card.copies, 4000000000u);
    EXPECT_EQ(card.power, 1.25f);
    EXPECT_EQ(card.ratio, 0.1);
    EXPECT_TRUE(card.locked);
    EXPECT_EQ(card.rarity, Rarity::Epic);
    EXPECT_EQ(card.slot, Slot::Hand);
    EXPECT_EQ(card.offset, Vector3(1, 2, 3));
    EXPECT_EQ(card.tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(card.rewards, (std::vector<Reward>{{"gold", 5}, {"gem", 1}}));
    EXPECT_EQ(card.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(card.counts, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(card.bonus, 3);
    EXPECT_EQ(card.gaps, (std::vector<std::optional<int>>{1, std::nullopt, 2}));
    EXPECT_EQ(card.main, (Reward{"none", 2}));
}

TEST(JsonVisitTest, MissingAndNullMembersKeepTheirDefaults) {
    const Card defaults;
    // An empty object and explicit nulls must come out alike: null means not given, even for a
    // list or a nested record.
    for (const char* text : {R"({})", R"({"level": null, "uid": null, "rewards": null, "main": null})"}) {
        SCOPED_TRACE(text);
        Card card = Read(text);
        EXPECT_EQ(card.uid, defaults.uid);
        EXPECT_EQ(card.level, defaults.level);
        EXPECT_EQ(card.power, defaults.power);
        EXPECT_TRUE(card.rewards.empty());
        EXPECT_FALSE(card.bonus.has_value());
        EXPECT_EQ(card.main, defaults.main);
    }
}

TEST(JsonVisitTest, BadValuesAreErrorsThatNameTheirPath) {
    struct Case {
        const char* json;
        const char* error;  // "" when the document reads
    };
    // The integer rows sit on both sides of the types' limits. A number with a decimal point
    // passes when its value is whole, as 7.0 does, but is still checked for range.
    // 9.223372036854775807e18 is parsed as a double and rounds up to 2^63, one above the int64_t
    // maximum, so it is refused; -9.223372036854775808e18 is exactly -2^63, the minimum, and
    // reads. 1e300 is too large for the float power but fits the double ratio.
    const Case cases[] = {
        // types
        {R"({"uid": 5})", "Cards.json.uid: expected text"},
        {R"({"level": "7"})", "Cards.json.level: expected a whole number"},
        {R"({"level": true})", "Cards.json.level: expected a whole number"},
        {R"({"level": 7.5})", "Cards.json.level: expected a whole number"},
        {R"({"level": 7.0})", ""},
        {R"({"locked": 1})", "Cards.json.locked: expected true or false"},
        {R"({"power": "high"})", "Cards.json.power: expected a number"},
        {R"({"power": 1e300})", "Cards.json.power: number out of range"},
        {R"({"ratio": 1e300})", ""},
        {R"({"rarity": "Legendary"})", "Cards.json.rarity: unknown value \"Legendary\""},
        {R"({"rarity": 2})", ""},
        {R"({"slot": 256})", "Cards.json.slot: number out of range"},
        {R"({"offset": [1, 2]})", "Cards.json.offset: expected a list of 3 numbers"},
        {R"({"offset": [1, "2", 3]})", "Cards.json.offset[1]: expected a number"},
        {R"({"tint": [1, 1]})", "Cards.json.tint: expected [r, g, b] or [r, g, b, a]"},
        {R"({"rewards": {"id": "gold"}})", "Cards.json.rewards: expected a list"},
        {R"({"counts": [1]})", "Cards.json.counts: expected an object"},
        {R"({"counts": {"a": "x"}})", "Cards.json.counts.a: expected a whole number"},
        {R"({"main": 3})", "Cards.json.main: expected an object"},
        // integer ranges
        {R"({"level": 2147483647})", ""},
        {R"({"level": -2147483648})", ""},
        {R"({"level": 2147483648})", "Cards.json.level: number out of range"},
        {R"({"level": -2147483649})", "Cards.json.level: number out of range"},
        {R"({"level": 2147483648.0})", "Cards.json.level: number out of range"},
        {R"({"level": 1e10})", "Cards.json.level: number out of range"},
        {R"({"exp": 9223372036854775807})", ""},
        {R"({"exp": 9223372036854775808})", "Cards.json.exp: number out of range"},
        {R"({"exp": 9.223372036854775807e18})", "Cards.json.exp: number out of range"},
        {R"({"exp": -9.223372036854775808e18})", ""},
        {R"({"exp": -1e19})", "Cards.json.exp: number out of range"},
        {R"({"stars": 256})", "Cards.json.stars: number out of range"},
        {R"({"stars": -1})", "Cards.json.stars: number out of range"},
        {R"({"copies": 4294967295})", ""},
        {R"({"copies": 4294967296})", "Cards.json.copies: number out of range"},
        {R"({"copies": -1})", "Cards.json.copies: number out of range"},
        {R"({"copies": 4294967296.0})", "Cards.json.copies: number out of range"},
        // unknown members, at any depth
        {R"({"levle": 3})", "Cards.json.levle: unknown member"},
        {R"({"type": "Card"})", "Cards.json.type: unknown member"},
        {R"({"main": {"id": "x", "extra": 1}})", "Cards.json.main.extra: unknown member"},
        // nested paths
        {R"({"rewards": [{}, {}, {"amount": "many"}]})", "Cards.json.rewards[2].amount: expected a whole number"},
        {R"({"rewards": [{}, 4]})", "Cards.json.rewards[1]: expected an object"},
        {R"({"grid": [[1], [2, "x"]]})", "Cards.json.grid[1][1]: expected a whole number"},
        {R"({"gaps": [1, "x"]})", "Cards.json.gaps[1]: expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ErrorOf(c.json), c.error);
    }
    // A fault at the root has no member name, so its path is the document name alone.
    EXPECT_EQ(ErrorOf("[]"), "Cards.json: expected an object");
}

TEST(JsonVisitTest, AnUnknownMemberIsReportedAfterTheKnownOnesAreRead) {
    // Type errors come first: the reader stops at the first fault it meets in the member list.
    EXPECT_EQ(ErrorOf(R"({"zzz": 1, "level": "x"})"), "Cards.json.level: expected a whole number");
    EXPECT_EQ(ErrorOf(R"({"zzz": 1, "level": 2})"), "Cards.json.zzz: unknown member");
}

TEST(JsonVisitTest, ACollectingReadListsEveryFaultInReadingOrderAndTheStrictReadStopsAtTheFirst) {
    struct Case {
        const char* json;
        std::vector<std::string> errors;
    };
    // A nested record reports its own unknown members when it is done, so rewards[2].amont comes
    // before the root's levle. A vector gives one fault at most: offset stops at [1] and says
    // nothing of the text at [2]. Lists go on past a bad element, so both faulty rows of grid are
    // reported.
    const Case cases[] = {
        {R"({"level": 2})", {}},
        {R"({"level": "x", "exp": 5})", {"Cards.json.level: expected a whole number"}},
        {R"({"levle": 3, "rewards": [{}, {"amount": "many"}]})",
         {"Cards.json.rewards[1].amount: expected a whole number", "Cards.json.levle: unknown member"}},
        {R"({"levle": 3, "level": "x", "rewards": [{"id": "a"}, 4, {"id": "b", "amont": 1}]})",
         {"Cards.json.level: expected a whole number", "Cards.json.rewards[1]: expected an object",
          "Cards.json.rewards[2].amont: unknown member", "Cards.json.levle: unknown member"}},
        {R"({"offset": [1, "2", "3"], "tint": [1], "grid": [["x"], [1, "y"]], "counts": {"a": "x", "b": 2}})",
         {"Cards.json.offset[1]: expected a number", "Cards.json.tint: expected [r, g, b] or [r, g, b, a]",
          "Cards.json.grid[0][0]: expected a whole number", "Cards.json.grid[1][1]: expected a whole number",
          "Cards.json.counts.a: expected a whole number"}},
        {R"({"bonus": "x", "gaps": [null, "x", 2], "main": {"amount": true, "more": 1}})",
         {"Cards.json.bonus: expected a whole number", "Cards.json.gaps[1]: expected a whole number",
          "Cards.json.main.amount: expected a whole number", "Cards.json.main.more: unknown member"}},
        {"[]", {"Cards.json: expected an object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Card card;
        JsonReadErrors errors;
        ReadJson(nlohmann::json::parse(c.json), card, "Cards.json", &errors);
        EXPECT_EQ(errors, c.errors);
        // The strict read of the same text must throw the first error of this list, which ties the
        // two modes to one reading order.
        EXPECT_EQ(ErrorOf(c.json), c.errors.empty() ? "" : c.errors.front());
    }
}

TEST(JsonVisitTest, ACollectingReadKeepsTheDefaultOfWhatFaultedAndReadsTheRest) {
    Card card;
    JsonReadErrors errors;
    ReadJson(nlohmann::json::parse(R"({"uid": 4, "level": "x", "exp": 5, "offset": [1, 2, "x"],
        "rewards": [{"id": "a"}, 4, {"id": "b", "amount": "many"}], "main": {"id": "m", "amount": "x"}})"),
             card, "Cards.json", &errors);
    // The six are uid, level, offset[2], rewards[1], rewards[2].amount and main.amount.
    EXPECT_EQ(errors.size(), 6u);
    EXPECT_EQ(card.uid, "default");
    EXPECT_EQ(card.level, 1);
    EXPECT_EQ(card.exp, 5);
    // A vector is taken whole or not at all: the valid 1 and 2 are not kept.
    EXPECT_EQ(card.offset, Vector3{});
    // The faulty element 4 still takes its place as a default Reward, so later rewards keep their
    // index.
    EXPECT_EQ(card.rewards, (std::vector<Reward>{{"a", 1}, {"none", 1}, {"b", 1}}));
    EXPECT_EQ(card.main, (Reward{"m", 1}));
}

TEST(JsonVisitTest, ALenientReaderAcceptsUnknownMembersAndChosenKeysCanBeIgnored) {
    Reward reward;
    const auto json = nlohmann::json::parse(R"({"id": "a", "later": 1})");
    // The third argument false turns off the check for unknown members; in a strict reader the
    // member named later would be a fault.
    JsonReader lenient(json, "R.json", false);
    reward.Visit(lenient);
    // Finish comes after Visit, since only then is it settled which members were asked for.
    EXPECT_NO_THROW(lenient.Finish());
    EXPECT_EQ(reward.id, "a");

    const auto typed = nlohmann::json::parse(R"({"id": "b", "type": "Reward"})");
    JsonReader strict(typed, "R.json");
    strict.Ignore("type");
    reward.Visit(strict);
    EXPECT_NO_THROW(strict.Finish());
    EXPECT_EQ(reward.id, "b");
}

TEST(JsonVisitTest, WrittenRecordsReadBackTheSame) {
    Card card;
    card.uid = "round";
    card.level = -5;
    card.exp = 1LL << 40;
    card.stars = 3;
    card.copies = 4000000000u;
    // 0.1f and 1.0 / 3 have no short exact decimal form, so the exact comparisons below need the
    // written text to keep enough digits.
    card.power = 0.1f;
    card.ratio = 1.0 / 3;
    card.locked = true;
    card.rarity = Rarity::Rare;
    card.slot = Slot::Hand;
    card.offset = {1.5f, -2, 0.1f};
    card.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    card.rewards = {{"gold", 3}};
    card.grid = {{1}, {2, 3}};
    card.counts = {{"k", 9}};
    card.bonus = 11;
    card.gaps = {std::nullopt, 4};
    card.main = {"main", 8};

    const nlohmann::json written = WriteJson(card);
    EXPECT_EQ(written["rarity"], "Rare");
    EXPECT_EQ(written["slot"], 1);
    // The empty entry is written as null to hold its place, so 4 stays at index 1.
    EXPECT_TRUE(written["gaps"][0].is_null());
    Card back;
    // Going through dump and parse tests the text form, not just the tree held in memory.
    ReadJson(nlohmann::json::parse(written.dump()), back, "back");
    EXPECT_EQ(back.uid, card.uid);
    EXPECT_EQ(back.level, card.level);
    EXPECT_EQ(back.exp, card.exp);
    EXPECT_EQ(back.stars, card.stars);
    EXPECT_EQ(back.copies, card.copies);
    EXPECT_EQ(back.power, card.power);
    EXPECT_EQ(back.ratio, card.ratio);
    EXPECT_EQ(back.locked, card.locked);
    EXPECT_EQ(back.rarity, card.rarity);
    EXPECT_EQ(back.slot, card.slot);
    EXPECT_EQ(back.offset, card.offset);
    EXPECT_EQ(back.tint, card.tint);
    EXPECT_EQ(back.rewards, card.rewards);
    EXPECT_EQ(back.grid, card.grid);
    EXPECT_EQ(back.counts, card.counts);
    EXPECT_EQ(back.bonus, card.bonus);
    EXPECT_EQ(back.gaps, card.gaps);
    EXPECT_EQ(back.main, card.main);
    EXPECT_EQ(WriteJson(Card{})["bonus"], nullptr);
}

}  // namespace
}  // namespace gatehold::platform
