/*
 * Checks the save-file JSON reader and writer from both ends. Tables pair values with the exact
 * text Write must give, and texts with the Value that Parse must give or the offset and message it
 * must fail with; the round-trip tests then chain the two. Results are compared through Value's
 * own equality, which tells an integer from a double and 0.0 from -0.0, so a table row pins the
 * kind of a number as well as its size. The last tests pin that equality and the accessors
 * directly, since the tables lean on them.
 */
#include "platform/SaveJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gatehold::platform::SaveJson {

// Lets googletest print a Value as its JSON text when a comparison fails. It is found by
// argument-dependent lookup, so it has to stay outside the unnamed namespace below.
void PrintTo(const Value& value, std::ostream* out) { *out << Write(value); }

namespace {

using namespace std::string_literals;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Usable as an expected result because Value equality takes two NaNs as equal, unlike the
// comparison of plain doubles; EqualityIsExact pins that.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Elements convert implicitly and keep their kind: Arr({5, 5.0}) holds an integer and a double,
// which do not compare equal.
Value Arr(std::initializer_list<Value> items) { return Value(Value::Array(items)); }
// Builds the member list directly instead of through Set, so order and repeated names survive. The
// parse case for {"a":1,"a":2} needs both members in its expected value.
Value Obj(std::initializer_list<Value::Member> members) { return Value(Value::Object(members)); }

// Text values are built from explicit UTF-8 bytes so that the cases say exactly what is tested.
const std::string kEAcute = "\xC3\xA9";              // U+00E9
const std::string kEuro = "\xE2\x82\xAC";            // U+20AC
const std::string kLastBmp = "\xEF\xBF\xBF";         // U+FFFF
const std::string kGrinning = "\xF0\x9F\x98\x80";    // U+1F600, beyond U+FFFF
// What reading and writing put in place of bytes or escapes that do not form a character.
const std::string kReplacement = "\xEF\xBF\xBD";     // U+FFFD

// Doubles get up to 15 significant digits if that text reads back as the same number, otherwise
// the shortest text that does: 0.1 + 0.2 at 15 digits would read as 0.3, so it is written with 17.
// The exponent picks the form: 0.0001 and 123456789012345.0 stay fixed-point, while 1e-5 and 1e15
// switch to E with a sign and at least two exponent digits. Integers are written in full and
// without .0, which is what keeps the two kinds apart when read again.
TEST(SaveJsonWriteTest, WritesEachValueByTheDialectRules) {
    struct Case {
        const char* what;
        Value value;
        std::string expected;
    };
    // The NUL row needs the s suffix, because a plain literal would end at the NUL. Control
    // characters without a short escape go out raw, 0x7F included, while everything above 127 is
    // escaped. In the truncated row 0xE2 0x82 is the start of a three-byte character, and the pair
    // becomes one U+FFFD, not two.
    const std::vector<Case> cases{
        {"null", Value(), "null"},
        {"true", Value(true), "true"},
        {"false", Value(false), "false"},
        {"a whole double gets .0", Value(5.0), "5.0"},
        {"a short fraction", Value(0.1), "0.1"},
        {"a small exponent", Value(1e-7), "1E-07"},
        {"a large exponent", Value(1.5e300), "1.5E+300"},
        {"negative zero keeps its sign", Value(-0.0), "-0.0"},
        {"not a number", Value(kNaN), "NaN"},
        {"infinity", Value(kInf), "Infinity"},
        {"minus infinity", Value(-kInf), "-Infinity"},
        {"15 digits stay fixed-point", Value(123456789012345.0), "123456789012345.0"},
        {"an exponent of 15 switches to E", Value(1e15), "1E+15"},
        {"15 digits that do not read back give way to the shortest exact text", Value(0.1 + 0.2),
         "0.30000000000000004"},
        {"two thirds exactly", Value(2.0 / 3.0), "0.6666666666666666"},
        {"the largest double, which 15 digits round to infinity", Value(std::numeric_limits<double>::max()),
         "1.7976931348623157E+308"},
        {"the smallest denormal, shorter than its 15 digits", Value(std::numeric_limits<double>::denorm_min()),
         "5E-324"},
        {"1E-05 rather than 0.00001", Value(1e-5), "1E-05"},
        {"0.0001 stays fixed-point", Value(0.0001), "0.0001"},
        {"18-digit ticks exact", Value(int64_t{123456789012345678}), "123456789012345678"},
        {"int64 min", Value(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"int64 max", Value(std::numeric_limits<int64_t>::max()), "9223372036854775807"},
        {"uint64 max", Value(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {"quote and backslash", Value("a\"b\\c"), R"("a\"b\\c")"},
        {"the named control characters", Value("\a\b\t\n\f\r"), R"("\a\b\t\n\f\r")"},
        {"NUL", Value("x\0y"s), R"("x\0y")"},
        {"other control characters raw", Value("\x01\x0b\x1b\x1f\x7f"), "\"\x01\x0b\x1b\x1f\x7f\""},
        {"slash and apostrophe raw", Value("/'"), R"("/'")"},
        {"above 127 as lower-case \\u", Value(kEAcute + kEuro), R"("\u00e9\u20ac")"},
        {"U+FFFF", Value(kLastBmp), R"("\uffff")"},
        {"beyond U+FFFF as a surrogate pair", Value(kGrinning), R"("\ud83d\ude00")"},
        {"an invalid byte", Value("a\xFFz"), R"("a\ufffdz")"},
        {"a truncated sequence", Value("a\xE2\x82"), R"("a\ufffd")"},
        {"empty array", Value::MakeArray(), "[]"},
        {"empty object", Value::MakeObject(), "{}"},
        {"nesting in order", Obj({{"z", Arr({1, Obj({{"b", Value()}})})}, {"a", "d"}}), R"({"z":[1,{"b":null}],"a":"d"})"},
        {"member names escaped too", Obj({{kEAcute, 1}}), R"({"\u00e9":1})"},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the rows after it.
    for (const auto& c : cases) EXPECT_EQ(Write(c.value), c.expected) << c.what;
}

// The spelling decides the kind of a number: 5 is an integer, while 5.0 and 1e2 are doubles. That
// is why -0 loses its sign and -0.0 keeps it. Doubles out of range are not errors: 1e999 becomes
// infinity and -1e-400 becomes negative zero. Integers out of range are refused, as the next test
// shows.
TEST(SaveJsonParseTest, ReadsTheDialectAndStandardJson) {
    struct Case {
        std::string text;
        Value expected;
    };
    const std::vector<Case> cases{
        {" \t\r\n{ \"a\" :\n[ 1 , 2 ] }\r\n", Obj({{"a", Arr({1, 2})}})},
        {"[]", Value::MakeArray()},
        {"{}", Value::MakeObject()},
        {"[[],{}]", Arr({Value::MakeArray(), Value::MakeObject()})},
        {"5", Value(5)},
        {"5.0", Value(5.0)},
        {"-0", Value(0)},
        {"-0.0", Value(-0.0)},
        {"1E-07", Value(1e-7)},
        {"1e2", Value(100.0)},
        {"1.5E+300", Value(1.5e300)},
        {"2.5e-3", Value(0.0025)},
        {"NaN", Value(kNaN)},
        {"Infinity", Value(kInf)},
        {"-Infinity", Value(-kInf)},
        {"1e999", Value(kInf)},
        {"-1e999", Value(-kInf)},
        {"1e-400", Value(0.0)},
        {"-1e-400", Value(-0.0)},
        {"4.94065645841247E-324", Value(std::numeric_limits<double>::denorm_min())},
        {"123456789012345678", Value(int64_t{123456789012345678})},
        {"-9223372036854775808", Value(std::numeric_limits<int64_t>::min())},
        {"18446744073709551615", Value(std::numeric_limits<uint64_t>::max())},
        {R"("\"\\\/")", Value("\"\\/")},
        {R"("\a\b\t\n\f\r\0")", Value("\a\b\t\n\f\r\0"s)},
        {"\"\x01\t\n\x7f\"", Value("\x01\t\n\x7f")},
        {R"("\u00e9\u00E9\u20AC")", Value(kEAcute + kEAcute + kEuro)},
        {R"("\u0000")", Value("\0"s)},
        {R"("\uD83D\uDE00")", Value(kGrinning)},
        {R"("\ud83d")", Value(kReplacement)},
        {R"("\ude00")", Value(kReplacement)},
        {R"("\ud83dx")", Value(kReplacement + "x")},
        {R"("\ud83d\u0041")", Value(kReplacement + "A")},
        {R"("\ud83d\ud83d\ude00")", Value(kReplacement + kGrinning)},
        {"\"" + kEAcute + kGrinning + "\"", Value(kEAcute + kGrinning)},
        {"\"a\xFFz\"", Value("a" + kReplacement + "z")},
        {"\"\xC0\xAF\"", Value(kReplacement + kReplacement)},
        {"\"\xED\xA0\x80\"", Value(kReplacement + kReplacement + kReplacement)},
        {"\"\xF0\x9F\x98\"", Value(kReplacement)},
        {R"({"a":1,"a":2})", Obj({{"a", 1}, {"a", 2}})},
    };
    for (const auto& c : cases) {
        const auto result = Parse(c.text);
        // ASSERT, because the next line dereferences the value, which a failed parse does not
        // have.
        ASSERT_TRUE(result) << c.text << ": " << result.error.message;
        EXPECT_EQ(*result.value, c.expected) << c.text << " read as " << Write(*result.value);
    }
}

TEST(SaveJsonParseTest, RejectsMalformedTextWithWhereAndWhy) {
    struct Case {
        std::string text;
        // Zero-based and counted in bytes, not characters.
        size_t offset;
        // Only a part of the message; the check below searches for it, so the wording around it
        // may change.
        std::string message;
    };
    // "01" fails at 1 because the 0 is already a complete value and the 1 is left over. A byte
    // order mark is refused like any other stray byte.
    const std::vector<Case> cases{
        {"", 0, "expected a value"},
        {"   ", 3, "expected a value"},
        {"nul", 0, "unexpected 'n'"},
        {"nan", 0, "unexpected 'n'"},
        {"infinity", 0, "unexpected 'i'"},
        {"-Inf", 1, "expected a digit"},
        {"nullx", 4, "unexpected text after the value"},
        {"[1]x", 3, "unexpected text after the value"},
        {"01", 1, "unexpected text after the value"},
        {"\xEF\xBB\xBF{}", 0, "unexpected byte 0xEF"},
        {"[\0]"s, 1, "unexpected byte 0x00"},
        {"[", 1, "expected a value"},
        {"[1", 2, "unterminated array"},
        {"[1,]", 3, "unexpected ']'"},
        {"[1 2]", 3, "expected ',' or ']'"},
        {R"({"a":1)", 6, "unterminated object"},
        {R"({"a":1,})", 7, "expected a member name"},
        {R"({"a" 1})", 5, "expected ':'"},
        {"{1:2}", 1, "expected a member name"},
        {"\"abc", 0, "unterminated text"},
        {"[\"abc\\", 1, "unterminated text"},
        {R"("\x")", 1, "unknown escape \\x"},
        {R"("\v")", 1, "unknown escape \\v"},
        {R"("\u12")", 3, "four hexadecimal digits"},
        {R"("\u12G4")", 3, "four hexadecimal digits"},
        {R"("\ud83d\u12")", 9, "four hexadecimal digits"},
        {"1.", 2, "expected a digit after '.'"},
        {"-", 1, "expected a digit"},
        {".5", 0, "unexpected '.'"},
        {"+1", 0, "unexpected '+'"},
        {"1e", 2, "expected a digit in the exponent"},
        {"1e+", 3, "expected a digit in the exponent"},
        {"18446744073709551616", 0, "integer out of the 64-bit range"},
        {"-9223372036854775809", 0, "integer out of the 64-bit range"},
    };
    for (const auto& c : cases) {
        const auto result = Parse(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error.offset, c.offset) << c.text;
        EXPECT_NE(result.error.message.find(c.message), std::string::npos) << c.text << ": " << result.error.message;
    }
}

// The limit counts containers, so the number inside the innermost one is free: 256 levels around
// it parse and 257 do not.
TEST(SaveJsonParseTest, LimitsNestingTo256Levels) {
    // nested("[", "]", 2) gives [[1]].
    const auto nested = [](const std::string& open, const std::string& close, int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    for (const auto& [open, close] : {std::pair<std::string, std::string>{"[", "]"}, {"{\"a\":", "}"}}) {
        EXPECT_TRUE(Parse(nested(open, close, kMaxDepth))) << open;
        const auto tooDeep = Parse(nested(open, close, kMaxDepth + 1));
        ASSERT_FALSE(tooDeep) << open;
        EXPECT_NE(tooDeep.error.message.find("nesting deeper than 256"), std::string::npos);
        // The error points at the first opening bracket too many, just after 256 accepted ones:
        // offset 256 for "[" and 1280 for the five bytes of {"a":.
        EXPECT_EQ(tooDeep.error.offset, kMaxDepth * open.size());
    }
    // An unclosed flood of brackets stops at the limit instead of recursing through it.
    EXPECT_FALSE(Parse(std::string(1'000'000, '[')));
}

// The document mixes the kinds that are easiest to lose: both ends of the 64-bit range, negative
// zero, NaN, the infinities and doubles that need more than 15 digits.
TEST(SaveJsonRoundTripTest, WriteThenParseGivesTheSameDocument) {
    const Value document = Obj({
        {"uid", Value()},
        {"flags", Arr({true, false})},
        {"ticks", int64_t{638'400'000'000'000'000}},
        {"min", std::numeric_limits<int64_t>::min()},
        {"max", std::numeric_limits<uint64_t>::max()},
        {"doubles", Arr({5.0, 0.1, 1e-7, 1.5e300, -0.0, kNaN, kInf, -kInf, 123456789012345.0, 0.1 + 0.2,
                         std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(), 1234567890123456.0})},
        {"text", "q\"b\\\a\b\t\n\f\r\0\x01\x7f/"s + kEAcute + kLastBmp + kGrinning},
        {"nested", Obj({{"empty", Value::MakeObject()}, {"list", Arr({Value::MakeArray(), Value()})}})},
    });
    const std::string text = Write(document);
    const auto parsed = Parse(text);
    ASSERT_TRUE(parsed) << parsed.error.message;
    EXPECT_EQ(*parsed.value, document);
    // Equal values could still be spelled differently, so the text is compared as well.
    EXPECT_EQ(Write(*parsed.value), text);
}

// Starts from text instead of a Value, so reordered members, dropped nulls or changed number
// spellings would show.
TEST(SaveJsonRoundTripTest, SaveBlockTextsComeBackByteForByte) {
    // These must already be in the compact form Write gives. A space between tokens would be read
    // and not written back, and the comparison would fail.
    const std::vector<std::string> texts{
        R"({"uid":null,"name":"","facebookID":null,"soundOn":true,"musicOn":true,"vip":false,"level":1,"stage":1,"matchNum":0,"$type":"BasicUserData"})",
        R"({"dayOff":"2026-01-02T00:00:00.0000000+07:00","stats":[{"Key":101,"Value":{"value":{"m_Type":"Int","m_IntValue":1}}}],"safeStats":[{"Key":102,"Value":{"value":{"bytes":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,254,255]}}}],"attrs":[{"Key":201,"Value":{"value":{"type":"String","text":"abc","sprite":null,"template":null}}}],"FirstLoginDay":true,"OfflineDay":1,"$type":"UserData"})",
    };
    for (const auto& text : texts) {
        const auto parsed = Parse(text);
        ASSERT_TRUE(parsed) << parsed.error.message;
        EXPECT_EQ(Write(*parsed.value), text);
    }
}

// Set replaces a member that exists and adds one that does not.
TEST(SaveJsonValueTest, ObjectsKeepInsertionOrderAndFindTheLastOfARepeatedName) {
    Value object = Value::MakeObject();
    object.Set("b", 1);
    object.Set("a", 2);
    object.Set("b", 3);  // replaced in place, not moved to the end
    EXPECT_EQ(Write(object), R"({"b":3,"a":2})");

    // Append does not look for an existing name, so the object now has "a" twice, with 2 and 4.
    // Find answers with the later one, and Size counts both, giving 3.
    object.Append("a", 4);
    EXPECT_EQ(Write(object), R"({"b":3,"a":2,"a":4})");
    ASSERT_NE(object.Find("a"), nullptr);
    EXPECT_EQ(*object.Find("a"), Value(4));
    EXPECT_EQ(object.Find("missing"), nullptr);
    EXPECT_EQ(object.Size(), 3u);
}

// Equality covers kind, sign of zero and member order, but not the sign of a NaN. The parse tables
// depend on this strictness to notice, for example, 5.0 read as an integer.
TEST(SaveJsonValueTest, EqualityIsExact) {
    EXPECT_EQ(Value(uint64_t{5}), Value(5));  // one integer, whatever C++ type built it
    EXPECT_NE(Value(5), Value(5.0));
    EXPECT_EQ(Value(kNaN), Value(-kNaN));
    EXPECT_NE(Value(0.0), Value(-0.0));
    EXPECT_NE(Obj({{"a", 1}, {"b", 2}}), Obj({{"b", 2}, {"a", 1}}));
    EXPECT_NE(Value(""), Value());
}

// An integer outside the requested range gives nullopt instead of wrapping. A double gives nullopt
// too, even a whole one such as 1.0, so there is no silent conversion between the kinds.
TEST(SaveJsonValueTest, IntegersReportWhetherTheyFitEachRange) {
    EXPECT_EQ(Value(-1).GetInt64(), -1);
    EXPECT_EQ(Value(-1).GetUInt64(), std::nullopt);
    EXPECT_EQ(Value(std::numeric_limits<uint64_t>::max()).GetInt64(), std::nullopt);
    EXPECT_EQ(Value(std::numeric_limits<uint64_t>::max()).GetUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Value(1.0).GetInt64(), std::nullopt);
}

// Find throws on a value that is not an object, which keeps that mistake apart from the null
// pointer for a missing name. Size is the lenient one and gives 0 for a text.
TEST(SaveJsonValueTest, GettersOfAnotherKindThrowInsteadOfReadingGarbage) {
    const Value text("x");
    EXPECT_THROW(text.GetBool(), std::logic_error);
    EXPECT_THROW(text.GetDouble(), std::logic_error);
    EXPECT_THROW(text.GetArray(), std::logic_error);
    EXPECT_THROW(text.Find("x"), std::logic_error);
    EXPECT_THROW(Value(1).GetString(), std::logic_error);
    EXPECT_EQ(text.Size(), 0u);
}

}  // namespace
}  // namespace gatehold::platform::SaveJson
