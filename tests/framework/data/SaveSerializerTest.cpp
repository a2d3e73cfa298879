/*
 * Pins the JSON text that the save codec writes, what it accepts when reading and which errors it
 * raises. Small records list their members in a Visit template, and writing and reading both go
 * through that one list. Writing turns an object into a SaveValue with ToSave or ToSaveTop and
 * then into text; reading parses the text and fills an object that already exists with FromSave or
 * FromSaveTop. Two things are shared by the whole process: the fake clock, whose offset goes into
 * local dates, and the registry of derived classes. Tests that depend on either set it up first.
 */
#include "framework/data/SaveSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/SaveJson.h"
#include "platform/WallClock.h"

namespace gatehold {
namespace {

enum class StatValueType { Int, Float };
enum class AttributeType { String, Sprite, Template };
// Has no EnumNames, so the codec treats it as a plain number. The uint8_t underneath sets the
// range: 256 is refused as outside 0 to 255.
enum class Unnamed : uint8_t { First, Second };

}  // namespace
}  // namespace gatehold

namespace gatehold::platform {
// A specialisation belongs to the namespace of its template, so the test's own namespaces close
// above and open again below. It also has to come before the first use of the codec with this
// enum, or the general template would already have been chosen.
template <>
struct EnumNames<gatehold::StatValueType> {
    static constexpr bool kNamed = true;
    // Only values in this table have a name. StatValueType 7 is not in it and is written as the
    // number 7, while an unknown name in a text is an error.
    static constexpr std::pair<gatehold::StatValueType, const char*> kValues[] = {
        {gatehold::StatValueType::Int, "Int"}, {gatehold::StatValueType::Float, "Float"}};
};
template <>
struct EnumNames<gatehold::AttributeType> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<gatehold::AttributeType, const char*> kValues[] = {
        {gatehold::AttributeType::String, "String"},
        {gatehold::AttributeType::Sprite, "Sprite"},
        {gatehold::AttributeType::Template, "Template"}};
};

namespace SaveJson {
// GoogleTest finds PrintTo by argument-dependent lookup, so it sits in the namespace of Value. A
// failed expectation on a Value then prints its JSON instead of raw bytes.
void PrintTo(const Value& value, std::ostream* out) { *out << Write(value); }
}  // namespace SaveJson
}  // namespace gatehold::platform

namespace gatehold {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
namespace SaveJson = platform::SaveJson;

// Shapes of the game's save blocks, reduced to what the codec sees.

class BaseUserData : public SaveVisitable {
public:
    // Each class of a hierarchy needs this line for itself. One that merely inherits its base's is
    // refused both on writing and on registering, as the last test shows.
    GATEHOLD_SAVE_CLASS(BaseUserData)
    template <class V>
    void Visit(V&) {}
};

// The defaults below are part of the expected text of a new block, so changing one of them changes
// what that test must expect.
class BasicUserData : public BaseUserData {
public:
    GATEHOLD_SAVE_CLASS(BasicUserData)
    std::optional<std::string> uid;
    // Not optional, unlike uid and facebookID: unset, it is written as "" where those two are
    // written as null.
    std::string name;
    std::optional<std::string> facebookID;
    bool soundOn = true;
    bool musicOn = true;
    bool vip = false;
    int32_t level = 1;
    int32_t stage = 1;
    int32_t matchNum = 0;

    // Being a template, Visit cannot be virtual; this one hides the base's. Base members are
    // covered only because of the explicit call, and the order of the calls is the order of the
    // members in the text.
    template <class V>
    void Visit(V& v) {
        BaseUserData::Visit(v);
        v("uid", uid);
        v("name", name);
        v("facebookID", facebookID);
        v("soundOn", soundOn);
        v("musicOn", musicOn);
        v("vip", vip);
        v("level", level);
        v("stage", stage);
        v("matchNum", matchNum);
    }
};

// Has no save name, so it is written without a "$type" wherever it appears.
struct StatValue {
    StatValueType m_Type = StatValueType::Int;
    int32_t m_IntValue = 0;
    template <class V>
    void Visit(V& v) {
        v("m_Type", m_Type);
        v("m_IntValue", m_IntValue);
    }
    // The defaulted comparisons in these records let a test compare whole maps and lists after
    // reading.
    bool operator==(const StatValue&) const = default;
};

// The single member adds one level to the text: a map entry reads
// {"Key":101,"Value":{"value":{...}}}, where "Value" belongs to the entry and "value" to this
// record.
struct StatData {
    StatValue value;
    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
    bool operator==(const StatData&) const = default;
};

struct SafeInt {
    // Written as an array of numbers from 0 to 255, not as text.
    std::vector<uint8_t> bytes;
    template <class V>
    void Visit(V& v) {
        v("bytes", bytes);
    }
    bool operator==(const SafeInt&) const = default;
};

struct SafeStatData {
    SafeInt value;
    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
    bool operator==(const SafeStatData&) const = default;
};

struct AttributeValue {
    AttributeType type = AttributeType::String;
    std::string text;
    std::optional<std::string> sprite;
    std::optional<std::string> templateName;
    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("text", text);
        v("sprite", sprite);
        // The name in the text is independent of the C++ member, which cannot be called template
        // because that is a keyword.
        v("template", templateName);
    }
    bool operator==(const AttributeValue&) const = default;
};

struct AttributeData {
    AttributeValue value;
    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
    bool operator==(const AttributeData&) const = default;
};

class UserData : public BaseUserData {
public:
    GATEHOLD_SAVE_CLASS(UserData)
    DateTime dayOff;
    std::map<int32_t, StatData> stats;
    std::map<int32_t, SafeStatData> safeStats;
    std::map<int32_t, AttributeData> attrs;
    bool FirstLoginDay = false;
    int32_t OfflineDay = 0;

    template <class V>
    void Visit(V& v) {
        BaseUserData::Visit(v);
        v("dayOff", dayOff);
        v("stats", stats);
        v("safeStats", safeStats);
        v("attrs", attrs);
        v("FirstLoginDay", FirstLoginDay);
        v("OfflineDay", OfflineDay);
    }
};

// Every member form the codec supports, in one non-polymorphic record.
struct Inner {
    // Not blank, so a test can tell a value kept from the constructor from one that was
    // overwritten with an empty text.
    std::string label = "in";
    std::vector<int32_t> values;
    template <class V>
    void Visit(V& v) {
        v("label", label);
        v("values", values);
    }
    bool operator==(const Inner&) const = default;
};

struct AllKinds {
    bool flag = false;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string text = "start";
    std::optional<std::string> maybeText;
    std::optional<int32_t> maybeNumber;
    StatValueType named = StatValueType::Int;
    // Together with `named` this covers both ways an enum is saved: by name and by number.
    Unnamed unnamed = Unnamed::First;
    DateTime when;
    std::vector<uint8_t> bytes;
    std::vector<std::vector<int32_t>> grid;
    // The type of the key decides the written form. Text keys give an object such as {"a":1};
    // integer keys, as in the next two members, give an array of Key/Value entries.
    std::map<std::string, int32_t> byName;
    std::map<int64_t, std::string> byId;
    // The narrow key type matters: keys have their range checked like values, so 256 and -1 are
    // errors in both forms of the map.
    std::map<uint8_t, Inner> bySlot;
    Inner inner;
    std::vector<Inner> inners;
    // Differs from the zero of an int32_t, so a missing member that was wrongly reset to zero
    // would be noticed.
    int32_t pvpPlayCount = -1;

    template <class V>
    void Visit(V& v) {
        v("flag", flag);
        v("i8", i8);
        v("u8", u8);
        v("i16", i16);
        v("u16", u16);
        v("i32", i32);
        v("u32", u32);
        v("i64", i64);
        v("u64", u64);
        v("f", f);
        v("d", d);
        v("text", text);
        v("maybeText", maybeText);
        v("maybeNumber", maybeNumber);
        v("named", named);
        v("unnamed", unnamed);
        v("when", when);
        v("bytes", bytes);
        v("grid", grid);
        v("byName", byName);
        v("byId", byId);
        v("bySlot", bySlot);
        v("inner", inner);
        v("inners", inners);
        v("pvpPlayCount", pvpPlayCount);
    }
    bool operator==(const AllKinds&) const = default;
};

// The inventory's polymorphic list.
class Item : public SaveVisitable {
public:
    // Item is both the declared class of the list's pointers and a class that can be made itself.
    // An element without "$type" therefore reads as an Item.
    GATEHOLD_SAVE_CLASS(Item)
    int64_t amount = 0;
    std::map<std::string, StatValue> stats;
    int32_t id = 0;
    int32_t detailId = 0;
    template <class V>
    void Visit(V& v) {
        v("amount", amount);
        v("stats", stats);
        v("id", id);
        v("detailId", detailId);
    }
};

class Hero : public Item {
public:
    GATEHOLD_SAVE_CLASS(Hero)
    int32_t star = 1;
    template <class V>
    void Visit(V& v) {
        // Inherited members come first, so `star` follows `detailId` in the text and only "$type"
        // comes after it.
        Item::Visit(v);
        v("star", star);
    }
};

// Adds no members and uses Item's Visit. Only "$type" tells its text from that of an Item, so
// losing the name would lose the class.
class CardFragment : public Item {
public:
    GATEHOLD_SAVE_CLASS(CardFragment)
};

// Derives without declaring its own save name.
class ForgetfulItem : public Item {};

struct ChestKey {
    int32_t chestId = 0;
    int32_t amount = 0;
    template <class V>
    void Visit(V& v) {
        v("chestId", chestId);
        v("amount", amount);
    }
};

// Holds unique_ptr members and so can be moved but not copied. It puts a list of polymorphic
// pointers, a list of plain records and a single polymorphic pointer side by side.
class UserInventory : public BaseUserData {
public:
    GATEHOLD_SAVE_CLASS(UserInventory)
    std::vector<std::unique_ptr<Item>> datas;
    std::vector<ChestKey> chestKeys;
    std::unique_ptr<Item> featured;
    template <class V>
    void Visit(V& v) {
        v("datas", datas);
        v("chestKeys", chestKeys);
        v("featured", featured);
    }
};

// Abstract because of Worth, so the codec has no class to fall back on when a text gives no
// "$type".
class Reward : public SaveVisitable {
public:
    GATEHOLD_SAVE_CLASS(Reward)
    virtual int32_t Worth() const = 0;
    int32_t count = 0;
    template <class V>
    void Visit(V& v) {
        v("count", count);
    }
};

// Worth is computed from the saved count, so a right answer shows that both the class and the
// member came through.
class GoldReward : public Reward {
public:
    GATEHOLD_SAVE_CLASS(GoldReward)
    int32_t Worth() const override { return count * 10; }
};

struct RewardBox {
    std::unique_ptr<Reward> reward;
    template <class V>
    void Visit(V& v) {
        v("reward", reward);
    }
};

// Throws runtime_error and not SaveFormatError. The tests below catch only the latter, so a typing
// mistake in a test's JSON fails the test instead of passing for a refusal by the codec.
SaveValue ParseText(std::string_view text) {
    auto result = SaveJson::Parse(text);
    if (!result) throw std::runtime_error("test text does not parse: " + result.error.message);
    return std::move(*result.value);
}

// ---------------------------------------------------------------------------------------------

TEST(SaveSerializerTest, NewBasicUserDataIsTheDocumentedText) {
    const BasicUserData block;
    // An unset optional is written as null and not left out, and "$type" comes after all members.
    const std::string expected =
        R"({"uid":null,"name":"","facebookID":null,"soundOn":true,"musicOn":true,"vip":false,)"
        R"("level":1,"stage":1,"matchNum":0,"$type":"BasicUserData"})";
    // Here the caller supplies the class name; the call on the base reference below has to get it
    // from the object.
    EXPECT_EQ(SaveJson::Write(ToSaveTop(block, "BasicUserData")), expected);
    // The store holds blocks as their base; the run-time class's members and name still count.
    const BaseUserData& asBase = block;
    EXPECT_EQ(SaveJson::Write(ToSaveTop(asBase)), expected);
}

TEST(SaveSerializerTest, UserDataIsTheDocumentedTextAndReadsBack) {
    // The offset goes into the text of a local date, so it must be fixed before writing: +07:00
    // here, whatever the zone of the machine.
    platform::FakeWallClock::Install(platform::FakeWallClock::DefaultStart(), TimeSpan::FromHours(7));
    UserData block;
    block.dayOff = DateTime(2026, 1, 2, DateTimeKind::Local);
    block.stats[101].value = {StatValueType::Int, 1};
    // 254 and 255 are above the range of a signed byte and would come out negative if the codec
    // treated bytes as signed.
    block.safeStats[102].value.bytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 254, 255};
    block.attrs[201].value.text = "abc";
    block.FirstLoginDay = true;
    block.OfflineDay = 1;
    const std::string expected =
        R"({"dayOff":"2026-01-02T00:00:00.0000000+07:00",)"
        R"("stats":[{"Key":101,"Value":{"value":{"m_Type":"Int","m_IntValue":1}}}],)"
        R"("safeStats":[{"Key":102,"Value":{"value":{"bytes":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,254,255]}}}],)"
        R"("attrs":[{"Key":201,"Value":{"value":{"type":"String","text":"abc","sprite":null,"template":null}}}],)"
        R"("FirstLoginDay":true,"OfflineDay":1,"$type":"UserData"})";
    const BaseUserData& asBase = block;
    // Fatal on a mismatch, because the second half reads the expected text and would say nothing
    // about the writer's own output.
    ASSERT_EQ(SaveJson::Write(ToSaveTop(asBase)), expected);

    UserData loaded;
    FromSaveTop(ParseText(expected), loaded, "UserData");
    EXPECT_EQ(loaded.dayOff, block.dayOff);
    EXPECT_EQ(loaded.dayOff.Kind(), DateTimeKind::Local);
    EXPECT_EQ(loaded.stats, block.stats);
    EXPECT_EQ(loaded.safeStats, block.safeStats);
    EXPECT_EQ(loaded.attrs, block.attrs);
    EXPECT_TRUE(loaded.FirstLoginDay);
    EXPECT_EQ(loaded.OfflineDay, 1);
}

TEST(SaveSerializerTest, WritesEachMemberFormByTheRules) {
    // A local enum cannot be given an EnumNames specialisation from outside the function, so it
    // shows that the codec needs none.
    enum class Stray { Only };
    // Holds the finished SaveValue, so results from many C++ types fit into one table.
    struct Case {
        const char* what;
        SaveValue value;
        std::string expected;
    };
    // 5.0 keeps its ".0" and so stays a double in the text. 0.1f is widened to a double first,
    // which brings out the digits of the nearest float. The tick count is above 2^53 and would
    // lose its last digits if it passed through a double. An integer-keyed map is an array when it
    // has entries but "{}" when it is empty, so a reader has to accept both forms.
    const std::vector<Case> cases{
        {"a whole double", ToSave(5.0), "5.0"},
        {"a float widened exactly", ToSave(1.5f), "1.5"},
        {"a float widened shows its binary value", ToSave(0.1f), "0.10000000149011612"},
        {"ticks of a timer", ToSave(int64_t{638'712'345'678'901'234}), "638712345678901234"},
        {"int64 min", ToSave(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"uint64 max", ToSave(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {"an 8-bit integer is a number", ToSave(int8_t{-5}), "-5"},
        {"bytes are numbers", ToSave(std::vector<uint8_t>{0, 127, 255}), "[0,127,255]"},
        {"none", ToSave(std::optional<std::string>{}), "null"},
        {"an enum by name", ToSave(StatValueType::Float), R"("Float")"},
        {"a named enum's value without a name", ToSave(static_cast<StatValueType>(7)), "7"},
        {"an enum without names", ToSave(Unnamed::Second), "1"},
        {"an enum without EnumNames", ToSave(Stray::Only), "0"},
        {"an empty integer-keyed map", ToSave(std::map<int32_t, int32_t>{}), "{}"},
        {"an integer-keyed map in key order", ToSave(std::map<int32_t, int32_t>{{5, 50}, {-1, 10}}),
         R"([{"Key":-1,"Value":10},{"Key":5,"Value":50}])"},
        {"an empty text-keyed map", ToSave(std::map<std::string, int32_t>{}), "{}"},
        {"a text-keyed map", ToSave(std::map<std::string, int32_t>{{"b", 2}, {"a", 1}}), R"({"a":1,"b":2})"},
        {"a list of lists", ToSave(std::vector<std::vector<int32_t>>{{1}, {}}), "[[1],[]]"},
        {"a null pointer", ToSave(std::unique_ptr<Item>{}), "null"},
        {"an object of its declared class has no $type", ToSave(std::make_unique<Item>()),
         R"({"amount":0,"stats":{},"id":0,"detailId":0})"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveJson::Write(c.value), c.expected) << c.what;
}

TEST(SaveSerializerTest, DatesAreRoundTripTextsThatKeepTheirKind) {
    // -210 minutes is -03:30, which tests the sign and the minutes of the offset at once.
    platform::FakeWallClock::Install(platform::FakeWallClock::DefaultStart(), TimeSpan::FromMinutes(-210));
    struct Case {
        DateTime date;
        std::string text;
    };
    // The fraction has seven digits because a tick is 100 ns: 890 ms gives .8900000, and the tick
    // count ending in 8901234 gives .8901234. The suffix carries the kind: Z for Utc, an offset
    // for Local and nothing for Unspecified.
    const std::vector<Case> cases{
        {DateTime(2026, 3, 4, 5, 6, 7, 890, DateTimeKind::Utc), R"("2026-03-04T05:06:07.8900000Z")"},
        {DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind::Local), R"("2026-03-04T05:06:07.0000000-03:30")"},
        {DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind::Unspecified), R"("2026-03-04T05:06:07.0000000")"},
        {DateTime(638'712'345'678'901'234, DateTimeKind::Utc), R"("2024-12-31T09:36:07.8901234Z")"},
        {DateTime(), R"("0001-01-01T00:00:00.0000000")"},
        {DateTime::MaxValue(), R"("9999-12-31T23:59:59.9999999")"},
    };
    for (const auto& c : cases) {
        const std::string text = SaveJson::Write(ToSave(c.date));
        EXPECT_EQ(text, c.text);
        // Starts one tick after the minimum date and as Utc, so a read that left it untouched
        // would fail in every case.
        DateTime back(1, DateTimeKind::Utc);
        FromSave(ParseText(text), back);
        EXPECT_EQ(back.Ticks(), c.date.Ticks()) << c.text;
        EXPECT_EQ(back.Kind(), c.date.Kind()) << c.text;
    }
}

TEST(SaveSerializerTest, ALocalDateReadAtAnotherOffsetKeepsItsInstant) {
    // Written at +07:00; the device has moved to +09:00 (or -03:00) since.
    const std::string text = R"("2026-01-02T10:00:00.0000000+07:00")";
    struct Case {
        int offsetMinutes;
        DateTime expected;
    };
    // 10:00 at +07:00 is 03:00 UTC. That is 12:00 at +09:00 and 00:00 of the same day at -03:00.
    const std::vector<Case> cases{
        {7 * 60, DateTime(2026, 1, 2, 10, 0, 0, DateTimeKind::Local)},
        {9 * 60, DateTime(2026, 1, 2, 12, 0, 0, DateTimeKind::Local)},
        {-3 * 60, DateTime(2026, 1, 2, 0, 0, 0, DateTimeKind::Local)},
    };
    for (const auto& c : cases) {
        // Reading converts to the offset in force at that moment, so the clock has to be replaced
        // before FromSave.
        platform::FakeWallClock::Install(platform::FakeWallClock::DefaultStart(), TimeSpan::FromMinutes(c.offsetMinutes));
        DateTime read;
        FromSave(ParseText(text), read);
        EXPECT_EQ(read, c.expected) << c.offsetMinutes;
        EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    }
}

TEST(SaveSerializerTest, EveryMemberFormRoundTrips) {
    platform::FakeWallClock::Install(platform::FakeWallClock::DefaultStart(), TimeSpan::FromHours(7));
    // Each member gets a value other than its default. One that the codec skipped in either
    // direction would keep the default in `loaded` and break the comparison.
    AllKinds original;
    original.flag = true;
    original.i8 = std::numeric_limits<int8_t>::min();
    original.u8 = std::numeric_limits<uint8_t>::max();
    original.i16 = std::numeric_limits<int16_t>::min();
    original.u16 = std::numeric_limits<uint16_t>::max();
    original.i32 = std::numeric_limits<int32_t>::min();
    original.u32 = std::numeric_limits<uint32_t>::max();
    original.i64 = std::numeric_limits<int64_t>::min();
    original.u64 = std::numeric_limits<uint64_t>::max();
    // Has no exact binary form. It survives because widening a float to a double is exact, so
    // narrowing it again gives the same float.
    original.f = 0.1f;
    original.d = -1.25e-300;
    // The length is given because the text contains a zero byte, at which a constructor taking
    // only the pointer would stop. The 19 bytes also include quotes, a backslash, control
    // characters and UTF-8 sequences of two and four bytes.
    original.text = std::string("say \"hi\"\\\a\0\x01\xC3\xA9\xF0\x9F\x98\x80/", 19);
    // An empty text and a zero are values: they must come back as such and not as none.
    original.maybeText = "";
    original.maybeNumber = 0;
    original.named = StatValueType::Float;
    original.unnamed = Unnamed::Second;
    original.when = DateTime(2026, 5, 6, 7, 8, 9, 123, DateTimeKind::Local);
    original.bytes = {0, 1, 255};
    original.grid = {{1, 2}, {}, {3}};
    original.byName = {{"", 0}, {"\xC3\xA9", 1}};
    // The smallest and largest keys do not both survive a trip through a double, so keys have to
    // be handled as integers.
    original.byId = {{std::numeric_limits<int64_t>::min(), "min"}, {0, ""}, {std::numeric_limits<int64_t>::max(), "max"}};
    original.bySlot = {{0, Inner{"zero", {}}}, {255, Inner{"top", {1}}}};
    original.inner = Inner{"", {-1}};
    original.inners = {Inner{}, Inner{"b", {2, 3}}};
    original.pvpPlayCount = 7;

    const std::string text = SaveJson::Write(ToSaveTop(original, "AllKinds"));
    AllKinds loaded;
    loaded.grid = {{9}};  // reading replaces containers rather than appending to them
    loaded.byId = {{42, "stale"}};
    FromSaveTop(ParseText(text), loaded, "AllKinds");
    EXPECT_EQ(loaded, original) << text;
    EXPECT_EQ(loaded.when.Kind(), DateTimeKind::Local);
}

TEST(SaveSerializerTest, MissingMembersKeepTheConstructorsValuesAndUnknownOnesAreIgnored) {
    AllKinds loaded;
    // Unknown members appear at the top and inside `inner`, and `inner` names only one of its two
    // members. Its label must stay "in", so a nested record is filled in place and not blanked
    // first.
    FromSaveTop(ParseText(R"({"i32":5,"retiredMember":[1,{"x":2}],"inner":{"values":[4],"old":true},"$type":"AllKinds"})"),
                loaded, "AllKinds");
    AllKinds expected;
    expected.i32 = 5;
    expected.inner.values = {4};
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.pvpPlayCount, -1);
    EXPECT_EQ(loaded.inner.label, "in");
}

TEST(SaveSerializerTest, MapsReadFromEitherForm) {
    struct Case {
        std::string json;
        std::map<int64_t, std::string> byId;
        std::map<std::string, int32_t> byName;
    };
    // Both maps accept both forms, whichever one the writer would choose. An entry without "Value"
    // gets the default value, here an empty text. Of two entries with the same key the later one
    // wins, so key 1 ends up as "b".
    const std::vector<Case> cases{
        {R"({"byId":[{"Key":-7,"Value":"a"},{"Key":9,"Value":"b"}],"byName":{"x":1}})", {{-7, "a"}, {9, "b"}}, {{"x", 1}}},
        {R"({"byId":{"-7":"a","9":"b"},"byName":[{"Key":"x","Value":1}]})", {{-7, "a"}, {9, "b"}}, {{"x", 1}}},
        {R"({"byId":{},"byName":[]})", {}, {}},
        {R"({"byId":[],"byName":{}})", {}, {}},
        {R"({"byId":null,"byName":null})", {}, {}},
        {R"({"byId":[{"Key":1}],"byName":{}})", {{1, ""}}, {}},
        {R"({"byId":[{"Key":1,"Value":"a"},{"Key":1,"Value":"b"}],"byName":{}})", {{1, "b"}}, {}},
        {R"({"byId":[{"Key":9223372036854775807,"Value":"max"}],"byName":{}})", {{std::numeric_limits<int64_t>::max(), "max"}}, {}},
    };
    for (const auto& c : cases) {
        AllKinds loaded;
        // The old entries must be gone afterwards, also when the text holds null or an empty map.
        loaded.byId = {{100, "stale"}};
        loaded.byName = {{"stale", 1}};
        FromSave(ParseText(c.json), loaded);
        EXPECT_EQ(loaded.byId, c.byId) << c.json;
        EXPECT_EQ(loaded.byName, c.byName) << c.json;
    }
}

TEST(SaveSerializerTest, NullReadsAsEmptyTextListsAndMapsAndAsNone) {
    AllKinds loaded;
    loaded.text = "x";
    loaded.maybeText = "x";
    loaded.maybeNumber = 1;
    loaded.bytes = {1};
    loaded.bySlot[1] = Inner{};
    // Null empties a text, a list or a map, and turns an optional into none. A plain integer or a
    // nested record has no such empty state, and null there is an error, as the table of wrong
    // kinds shows.
    FromSave(ParseText(R"({"text":null,"maybeText":null,"maybeNumber":null,"bytes":null,"bySlot":null})"), loaded);
    EXPECT_EQ(loaded.text, "");
    EXPECT_EQ(loaded.maybeText, std::nullopt);
    EXPECT_EQ(loaded.maybeNumber, std::nullopt);
    EXPECT_TRUE(loaded.bytes.empty());
    EXPECT_TRUE(loaded.bySlot.empty());
}

TEST(SaveSerializerTest, EnumsReadByNameOrNumberAndIntegersFromWholeDoubles) {
    AllKinds loaded;
    // -5.0 and 255.0 are doubles without a fraction and fit their integers; 1.5 would be refused.
    // The other way round, the integers 3 and -2 are accepted for a double and a float.
    FromSave(ParseText(R"({"named":1,"unnamed":1,"i32":-5.0,"u8":255.0,"d":3,"f":-2})"), loaded);
    EXPECT_EQ(loaded.named, StatValueType::Float);
    EXPECT_EQ(loaded.unnamed, Unnamed::Second);
    EXPECT_EQ(loaded.i32, -5);
    EXPECT_EQ(loaded.u8, 255);
    EXPECT_EQ(loaded.d, 3.0);
    EXPECT_EQ(loaded.f, -2.0f);
}

TEST(SaveSerializerTest, WrongKindsAndRangesAreErrorsNamingTheMemberPath) {
    // `problem` is only a part of the message, while `path` must match in full.
    struct Case {
        std::string json;
        std::string path;
        std::string problem;
    };
    // Many cases sit just past a limit: 2147483648 is 2^31, 9223372036854775808 is 2^63 and
    // 1.8446744073709552E+19 is 2^64. Names of enums are matched with their case, so "int" is not
    // "Int". A key in an object must be the bare number: " 1" with its space is refused. In a
    // path, array elements appear as [index] and object keys after a dot, exactly as they were
    // written.
    const std::vector<Case> cases{
        {R"([])", "AllKinds", "expected an object, found an array"},
        {R"({"$type":"UserData"})", "AllKinds.$type", R"(the file holds "UserData", not "AllKinds")"},
        {R"({"$type":5})", "AllKinds.$type", "expected a class name, found an integer 5"},
        {R"({"flag":1})", "AllKinds.flag", "expected true or false, found an integer 1"},
        {R"({"i32":"1"})", "AllKinds.i32", R"(expected an integer, found text "1")"},
        {R"({"i32":null})", "AllKinds.i32", "expected an integer, found null"},
        {R"({"i32":1.5})", "AllKinds.i32", "expected an integer, found a double 1.5"},
        {R"({"i32":NaN})", "AllKinds.i32", "expected an integer, found a double NaN"},
        {R"({"i32":2147483648})", "AllKinds.i32", "2147483648 is out of range (-2147483648 to 2147483647)"},
        {R"({"i32":2147483648.0})", "AllKinds.i32", "is out of range (-2147483648 to 2147483647)"},
        {R"({"i8":-129})", "AllKinds.i8", "-129 is out of range (-128 to 127)"},
        {R"({"u8":256})", "AllKinds.u8", "256 is out of range (0 to 255)"},
        {R"({"u8":-1})", "AllKinds.u8", "-1 is out of range (0 to 255)"},
        {R"({"u64":-1})", "AllKinds.u64", "-1 is out of range (0 to 18446744073709551615)"},
        {R"({"i64":9223372036854775808})", "AllKinds.i64", "is out of range"},
        {R"({"i64":9.3E+18})", "AllKinds.i64", "is out of range"},
        {R"({"u64":1.8446744073709552E+19})", "AllKinds.u64", "is out of range"},
        {R"({"f":1E+39})", "AllKinds.f", "is out of range (the range of a 32-bit float)"},
        {R"({"d":"x"})", "AllKinds.d", "expected a number, found text"},
        {R"({"text":5})", "AllKinds.text", "expected text, found an integer"},
        {R"({"maybeText":false})", "AllKinds.maybeText", "expected text, found a boolean"},
        {R"({"named":"Double"})", "AllKinds.named", R"(unknown name "Double")"},
        {R"({"named":"int"})", "AllKinds.named", R"(unknown name "int")"},
        {R"({"named":true})", "AllKinds.named", "expected a name, found a boolean"},
        {R"({"unnamed":"First"})", "AllKinds.unnamed", "expected an integer, found text"},
        {R"({"unnamed":256})", "AllKinds.unnamed", "out of range (0 to 255)"},
        {R"({"when":"yesterday"})", "AllKinds.when", R"(not a date in the round-trip form: "yesterday")"},
        {R"({"when":"2026-02-30T00:00:00.0000000Z"})", "AllKinds.when", "not a date"},
        {R"({"when":638712345678901234})", "AllKinds.when", "expected a date, found an integer"},
        {R"({"when":"0001-01-01T00:00:00.0000000+01:00"})", "AllKinds.when", "leaves years 1 to 9999"},
        {R"({"bytes":{}})", "AllKinds.bytes", "expected an array, found an object"},
        {R"({"bytes":[1,300]})", "AllKinds.bytes[1]", "300 is out of range (0 to 255)"},
        {R"({"grid":[[1],[2,"x"]]})", "AllKinds.grid[1][1]", "expected an integer"},
        {R"({"byId":5})", "AllKinds.byId", "expected an object or an array of Key/Value entries"},
        {R"({"byId":[5]})", "AllKinds.byId[0]", "expected a Key/Value entry, found an integer"},
        {R"({"byId":[{"Value":"x"}]})", "AllKinds.byId[0]", R"(the entry has no "Key")"},
        {R"({"byId":[{"Key":"a","Value":"x"}]})", "AllKinds.byId[0].Key", "expected an integer, found text"},
        {R"({"byId":[{"Key":1,"Value":2}]})", "AllKinds.byId[0].Value", "expected text, found an integer"},
        {R"({"byId":{"x":"a"}})", "AllKinds.byId.x", "the key is not an integer of"},
        {R"({"byId":{" 1":"a"}})", "AllKinds.byId. 1", "the key is not an integer of"},
        {R"({"bySlot":{"256":{}}})", "AllKinds.bySlot.256", "the key is not an integer of 0 to 255"},
        {R"({"bySlot":{"-1":{}}})", "AllKinds.bySlot.-1", "the key is not an integer of 0 to 255"},
        {R"({"bySlot":[{"Key":256,"Value":{}}]})", "AllKinds.bySlot[0].Key", "256 is out of range (0 to 255)"},
        {R"({"bySlot":{"3":{"values":[1,true]}}})", "AllKinds.bySlot.3.values[1]", "expected an integer"},
        {R"({"byName":[{"Key":1,"Value":1}]})", "AllKinds.byName[0].Key", "expected text, found an integer"},
        {R"({"inner":[]})", "AllKinds.inner", "expected an object, found an array"},
        {R"({"inner":null})", "AllKinds.inner", "expected an object, found null"},
        {R"({"inners":[{"values":[1,"2"]}]})", "AllKinds.inners[0].values[1]", "expected an integer, found text"},
    };
    for (const auto& c : cases) {
        // A new object for every case, so members read before an error cannot reach the next one.
        AllKinds loaded;
        try {
            FromSaveTop(ParseText(c.json), loaded, "AllKinds");
            ADD_FAILURE() << c.json << ": no error";
        } catch (const SaveFormatError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.json;
            // rfind from position 0 can only match at the start, so this checks that the message
            // begins with the path and a colon.
            EXPECT_EQ(std::string(e.what()).rfind(c.path + ": ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

TEST(SaveSerializerTest, ErrorsDeepInsideABlockNameTheWholePath) {
    UserData loaded;
    try {
        FromSaveTop(ParseText(R"({"stats":[{"Key":101,"Value":{"value":{"m_Type":"Int","m_IntValue":"1"}}}]})"), loaded,
                    "UserData");
        FAIL() << "no error";
    } catch (const SaveFormatError& e) {
        // The path counts the entry by its position, 0, and not by its key, 101.
        EXPECT_EQ(e.Path(), "UserData.stats[0].Value.value.m_IntValue");
    }
}

// ---------------------------------------------------------------------------------------------

class SaveSerializerPolymorphicTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so registering the same class under the same name
    // again has to be allowed. Item is not registered: as the declared class of the pointers it
    // can be made without that.
    void SetUp() override {
        SaveClassRegistry::Register<Hero, Item>("Hero");
        SaveClassRegistry::Register<CardFragment, Item>("CardFragment");
        // Registered for Reward only. In a list of Item the name "GoldReward" is still unknown,
        // which one of the cases below relies on.
        SaveClassRegistry::Register<GoldReward, Reward>("GoldReward");
    }

    // Covers an object of the declared class, two derived ones, a null element and a single
    // pointer. It has to agree with kSampleText member by member.
    static UserInventory Sample() {
        UserInventory inventory;
        auto item = std::make_unique<Item>();
        item->amount = 1;
        item->id = 1;
        item->detailId = 10;
        inventory.datas.push_back(std::move(item));
        auto hero = std::make_unique<Hero>();
        hero->amount = 2;
        hero->stats["atk"] = {StatValueType::Int, 5};
        hero->id = 2;
        hero->detailId = 20;
        hero->star = 3;
        inventory.datas.push_back(std::move(hero));
        auto fragment = std::make_unique<CardFragment>();
        // Too large for 32 bits, so it would show if the amount were cut down on the way.
        fragment->amount = 9'000'000'000;
        fragment->id = 3;
        inventory.datas.push_back(std::move(fragment));
        inventory.datas.push_back(nullptr);
        inventory.chestKeys.push_back({1, 2});
        auto featured = std::make_unique<Hero>();
        featured->id = 4;
        inventory.featured = std::move(featured);
        return inventory;
    }

    // The first element has no "$type" because its class is the declared one. The block itself has
    // one, being the top of the text.
    static constexpr const char* kSampleText =
        R"({"datas":[{"amount":1,"stats":{},"id":1,"detailId":10},)"
        R"({"amount":2,"stats":{"atk":{"m_Type":"Int","m_IntValue":5}},"id":2,"detailId":20,"star":3,"$type":"Hero"},)"
        R"({"amount":9000000000,"stats":{},"id":3,"detailId":0,"$type":"CardFragment"},null],)"
        R"("chestKeys":[{"chestId":1,"amount":2}],)"
        R"("featured":{"amount":0,"stats":{},"id":4,"detailId":0,"star":1,"$type":"Hero"},"$type":"UserInventory"})";
};

TEST_F(SaveSerializerPolymorphicTest, ObjectsOfDerivedClassesCarryTheirTypeLast) {
    const UserInventory inventory = Sample();
    EXPECT_EQ(SaveJson::Write(ToSaveTop(inventory)), kSampleText);
}

TEST_F(SaveSerializerPolymorphicTest, ReadingMakesTheNamedClasses) {
    UserInventory loaded;
    FromSaveTop(ParseText(kSampleText), loaded, "UserInventory");
    ASSERT_EQ(loaded.datas.size(), 4u);
    // The conversion to std::string makes this compare the characters and not two pointers.
    EXPECT_EQ(std::string(loaded.datas[0]->SaveTypeName()), "Item");
    const auto* hero = dynamic_cast<const Hero*>(loaded.datas[1].get());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->star, 3);
    EXPECT_EQ(hero->amount, 2);
    EXPECT_EQ(hero->stats.at("atk").m_IntValue, 5);
    const auto* fragment = dynamic_cast<const CardFragment*>(loaded.datas[2].get());
    ASSERT_NE(fragment, nullptr);
    EXPECT_EQ(fragment->amount, 9'000'000'000);
    EXPECT_EQ(loaded.datas[3], nullptr);
    ASSERT_NE(dynamic_cast<const Hero*>(loaded.featured.get()), nullptr);
    EXPECT_EQ(loaded.featured->id, 4);
    // Writing the result again covers the members that are not checked one by one above.
    EXPECT_EQ(SaveJson::Write(ToSaveTop(loaded)), kSampleText);
}

TEST_F(SaveSerializerPolymorphicTest, TheTypeNameChoosesTheClassOrFails) {
    struct Case {
        std::string element;
        std::string madeClass;  // empty: an error at `errorPath`
        std::string errorPath;
        std::string problem;
    };
    // "$type" may stand first or last, and naming the declared class is allowed although the
    // writer leaves it out. Names are matched with their case. A wrong name is reported at
    // "$type", while a bad member of a derived class is reported at that member, without the class
    // in the path.
    const std::vector<Case> cases{
        {R"({"id":1})", "Item", "", ""},
        {R"({"id":1,"$type":"Item"})", "Item", "", ""},
        {R"({"$type":"Hero","id":1,"star":2})", "Hero", "", ""},
        {R"({"id":1,"$type":"Dragon"})", "", "UserInventory.datas[0].$type", R"(unknown class "Dragon")"},
        {R"({"id":1,"$type":"hero"})", "", "UserInventory.datas[0].$type", R"(unknown class "hero")"},
        {R"({"id":1,"$type":"GoldReward"})", "", "UserInventory.datas[0].$type", R"(unknown class "GoldReward")"},
        {R"({"id":1,"$type":null})", "", "UserInventory.datas[0].$type", "expected a class name, found null"},
        {R"("Hero")", "", "UserInventory.datas[0]", "expected an object or null, found text"},
        {R"({"$type":"Hero","star":"x"})", "", "UserInventory.datas[0].star", "expected an integer"},
    };
    for (const auto& c : cases) {
        UserInventory loaded;
        const SaveValue json = ParseText(R"({"datas":[)" + c.element + "]}");
        if (c.madeClass.empty()) {
            try {
                FromSaveTop(json, loaded, "UserInventory");
                ADD_FAILURE() << c.element << ": no error";
            } catch (const SaveFormatError& e) {
                EXPECT_EQ(e.Path(), c.errorPath) << c.element;
                EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            }
        } else {
            FromSaveTop(json, loaded, "UserInventory");
            // Fatal, because the next lines index the first element.
            ASSERT_EQ(loaded.datas.size(), 1u);
            EXPECT_EQ(loaded.datas[0]->SaveTypeName(), c.madeClass) << c.element;
            EXPECT_EQ(loaded.datas[0]->id, 1) << c.element;
        }
    }
}

TEST_F(SaveSerializerPolymorphicTest, AnAbstractDeclaredClassNeedsATypeName) {
    RewardBox box;
    FromSave(ParseText(R"({"reward":{"count":3,"$type":"GoldReward"}})"), box);
    ASSERT_NE(box.reward, nullptr);
    // The count of 3 times 10, as GoldReward computes it.
    EXPECT_EQ(box.reward->Worth(), 30);
    EXPECT_EQ(SaveJson::Write(ToSave(box)), R"({"reward":{"count":3,"$type":"GoldReward"}})");

    try {
        // The last argument becomes the root of the error path, here "Box".
        FromSave(ParseText(R"({"reward":{"count":3}})"), box, "Box");
        FAIL() << "no error";
    } catch (const SaveFormatError& e) {
        EXPECT_EQ(e.Path(), "Box.reward");
        EXPECT_NE(std::string(e.what()).find("no \"$type\""), std::string::npos) << e.what();
    }
}

TEST_F(SaveSerializerPolymorphicTest, AClassWithoutItsOwnSaveNameIsCaughtOnBothSides) {
    // Written under its base's name, it would silently read back as the base.
    std::unique_ptr<Item> forgetful = std::make_unique<ForgetfulItem>();
    // A logic_error and not a SaveFormatError: the mistake lies in the class and not in the text
    // of a save.
    EXPECT_THROW(ToSave(forgetful), std::logic_error);
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // between the template arguments.
    EXPECT_THROW((SaveClassRegistry::Register<ForgetfulItem, Item>("ForgetfulItem")), std::logic_error);
    // Hero declares the name "Hero", so registering it under another one is refused.
    EXPECT_THROW((SaveClassRegistry::Register<Hero, Item>("Heroes")), std::logic_error);
    // The refused registration must leave nothing behind; Make returns null for a name it does not
    // know.
    EXPECT_EQ(SaveClassRegistry::Make<Item>("Heroes"), nullptr);
}

}  // namespace
}  // namespace gatehold
