/*
 * Holds the reading of whole numbers to one set of rules on two levels. The first test calls
 * ParseWholeNumber directly with a text and an inclusive range and compares the optional it
 * returns, with most cases at the edges of ranges and types. The second starts the program itself
 * with bad numbers in each listed command and checks the exit code, the first error line and that
 * the data folder stays empty. The first shows that the rules are right, the second that the
 * commands apply them and report a refusal alike.
 */
#include "app/NumberOption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

// The type limits serve as ranges because there the next number does not fit the type at all: the
// reader has to notice the overflow while reading and cannot leave it to a comparison afterwards.
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr uint64_t kUint64Max = std::numeric_limits<uint64_t>::max();

// The whole text has to be digits, with at most one leading '-'; blanks, '+', a point, an exponent
// or a hex prefix give no value. Leading zeros are allowed and stay decimal, so "007" is 7.
TEST(NumberOption, OnlyDecimalDigitsWithinTheRangeRead) {
    struct Case {
        const char* text;
        // Both ends belong to the range: with 0 to 10, "10" reads and "11" does not.
        int64_t min, max;
        std::optional<int64_t> value;
    };
    const Case cases[] = {
        {"0", 0, 10, 0},
        {"007", 0, 10, 7},
        {"10", 0, 10, 10},
        {"11", 0, 10, std::nullopt},
        {"-5", -10, 10, -5},
        {"-0", -10, 10, 0},
        {"-11", -10, 10, std::nullopt},
        // A '-' only where the range goes below 0.
        {"-1", 0, 10, std::nullopt},
        {"-9223372036854775808", kInt64Min, kInt64Max, kInt64Min},
        {"-9223372036854775809", kInt64Min, kInt64Max, std::nullopt},
        {"9223372036854775807", kInt64Min, kInt64Max, kInt64Max},
        {"9223372036854775808", kInt64Min, kInt64Max, std::nullopt},
        {"2147483648", 0, std::numeric_limits<int32_t>::max(), std::nullopt},
        {"", 0, 10, std::nullopt},
        {"-", -10, 10, std::nullopt},
        {"+5", 0, 10, std::nullopt},
        {"0x10", 0, 100, std::nullopt},
        {"1e3", 0, 10000, std::nullopt},
        {"2.0", 0, 10, std::nullopt},
        {" 5", 0, 10, std::nullopt},
        {"5 ", 0, 10, std::nullopt},
        {"--5", -10, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes make the empty text and the blanks in " 5" and "5 " visible when a case
        // fails.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(ParseWholeNumber(c.text, c.min, c.max), c.value);
    }
    // Both bounds are uint64_t, so the unsigned range is read up to its last value, which int64_t
    // could not hold.
    EXPECT_EQ(ParseWholeNumber("18446744073709551615", uint64_t{0}, kUint64Max), kUint64Max);
    EXPECT_EQ(ParseWholeNumber("18446744073709551616", uint64_t{0}, kUint64Max), std::nullopt);
    // Has as many digits as the largest value, so counting digits would not catch it. Wrapped
    // around at 64 bits it would become 7766279631452241919, which lies within the range; the line
    // above would likewise wrap to 0.
    EXPECT_EQ(ParseWholeNumber("99999999999999999999", uint64_t{0}, kUint64Max), std::nullopt);
    // A range that starts at 0 refuses the sign itself, even where the value would fit.
    EXPECT_EQ(ParseWholeNumber("-0", uint64_t{0}, kUint64Max), std::nullopt);
}

// Every number of every command goes through the one reading: the same refusals, one line naming
// the option, the range and the text, exit code 2, nothing done.
TEST(NumberOption, EveryNumberOfEveryCommandRefusesWhatTheOthersRefuse) {
    const test::TempFolder data;
    const std::string d = data.Path().string();
    const std::string seed = "0 to 18446744073709551615";
    const std::string int32 = "-2147483648 to 2147483647";
    const std::string id = "0 to 2147483647";
    // A command line split at the place of the number, since some commands take it last and
    // others, like "quests claim", in the middle.
    struct Command {
        std::vector<std::string> before;  // the command line up to the number
        std::vector<std::string> after;   // the rest of it
        // What the error line calls the number: the option as typed, or a word such as QUEST where
        // the number has no option before it.
        const char* name;
        std::string range;
    };
    // The other numbers in a row are valid, such as the 0 for "--win", so the refusal can come
    // only from the number under test.
    const std::vector<Command> commands{
        {{"run", "--data", d, "--seed"}, {}, "--seed", seed},
        {{"run", "--data", d, "--frames"}, {}, "--frames", "0 to 216000"},
        {{"play", "pvp", "--data", d, "--seed"}, {}, "--seed", seed},
        {{"quests", "--data", d, "--seed"}, {}, "--seed", seed},
        {{"quests", "claim"}, {"--data", d}, "QUEST", id},
        {{"quests", "claim-key", "1"}, {"--data", d}, "KEYS", id},
        {{"cloud", "put-record", "r.json", "--data", d, "--seed"}, {}, "--seed", seed},
        {{"cloud", "find-opponent", "--data", d, "--win", "0", "--trophy"}, {}, "--trophy", id},
        {{"cloud", "find-opponent", "--data", d, "--trophy", "0", "--win"}, {}, "--win", int32},
        {{"cloud", "find-opponent", "--data", d, "--trophy", "0", "--win", "0", "--kfactor"}, {}, "--kfactor", int32},
        {{"cloud", "find-opponent", "--data", d, "--trophy", "0", "--win", "0", "--version"}, {}, "--version", int32},
        {{"cloud", "find-opponent", "--data", d, "--trophy", "0", "--win", "0", "--seed"}, {}, "--seed", seed},
        {{"analytics", "tail", "--data", d, "-n"}, {}, "-n", "1 to 1000000"},
    };
    // 13 commands with 6 texts each, 78 runs of the program. The long number is one above the
    // largest uint64, so it lies outside every range in the table, including that of the seeds.
    for (const Command& command : commands)
        for (const char* text : {"0x10", "+5", "1e3", "abc", "18446744073709551616", "2.5"}) {
            std::vector<std::string> args = command.before;
            args.push_back(text);
            args.insert(args.end(), command.after.begin(), command.after.end());
            SCOPED_TRACE(args.front() + " " + command.name + " " + text);
            const test::ProgramResult r = test::Gatehold(args);
            EXPECT_EQ(r.code, 2);
            // Only the first line is compared, so further lines may follow it. Without a line
            // break find gives npos and substr takes the whole text.
            EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                      "gatehold: " + std::string(command.name) + ": expected a whole number from " + command.range + ", got \"" + text + "\"");
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
    // Nothing was made of the data folder.
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

}  // namespace
}  // namespace gatehold::app
