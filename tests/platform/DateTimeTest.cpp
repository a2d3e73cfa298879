/*
 * Pins down DateTime from its tick count upwards: fields, arithmetic, conversions, Unix time and
 * the round-trip text. A value is a number of ticks since the start of year 1, at 10,000,000 a
 * second, together with a kind that says UTC, local or unspecified. Equality looks at the ticks
 * alone, so tests that care about the kind check it separately. Most conversions here are given an
 * explicit offset, which keeps them independent of the machine's time zone; one test installs a
 * fake clock instead and has to take it away again.
 */
#include "platform/DateTime.h"
#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace gatehold::platform {
namespace {

// Reference values computed independently of this code.
struct KnownDate {
    int year, month, day, hour, minute, second, millisecond;
    // Counted from midnight on 1 January of year 1. For 1970 that is 719,162 days of
    // 864,000,000,000 ticks each, or 621,355,968,000,000,000.
    int64_t ticks;
    DayOfWeek dayOfWeek;
    int dayOfYear;
};

// The rows sit where calendar code tends to slip: both ends of the range, leap days and the ends
// of years. 29 February 1600 and 1 March 1900 are both day 60 of their year, because 1600 is a
// leap year and 1900 is not.
const KnownDate kKnownDates[] = {
    {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
    {1, 12, 31, 0, 0, 0, 0, 314'496'000'000'000, DayOfWeek::Monday, 365},
    {1600, 2, 29, 0, 0, 0, 0, 504'645'984'000'000'000, DayOfWeek::Tuesday, 60},
    {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, DayOfWeek::Thursday, 60},
    {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday, 1},
    {2000, 2, 29, 12, 0, 0, 0, 630'874'224'000'000'000, DayOfWeek::Tuesday, 60},
    {2024, 12, 31, 23, 59, 59, 999, 638'712'863'999'990'000, DayOfWeek::Tuesday, 366},
    {2026, 1, 1, 0, 0, 0, 0, 639'028'224'000'000'000, DayOfWeek::Thursday, 1},
    {2026, 12, 25, 10, 0, 0, 0, 639'337'896'000'000'000, DayOfWeek::Friday, 359},
    {9999, 12, 31, 0, 0, 0, 0, 3'155'378'112'000'000'000, DayOfWeek::Friday, 365},
};

TEST(DateTimeTest, FieldsAndTicksAgreeWithReferenceDates) {
    for (const auto& known : kKnownDates) {
        SCOPED_TRACE(::testing::Message() << known.year << "-" << known.month << "-" << known.day);
        const DateTime value(known.year, known.month, known.day, known.hour, known.minute, known.second,
                             known.millisecond, DateTimeKind::Utc);
        EXPECT_EQ(value.Ticks(), known.ticks);
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
        // Built from the ticks alone, so the fields below are worked out from the number and
        // cannot be echoes of the constructor's arguments.
        const DateTime back(known.ticks);
        EXPECT_EQ(back.Year(), known.year);
        EXPECT_EQ(back.Month(), known.month);
        EXPECT_EQ(back.Day(), known.day);
        EXPECT_EQ(back.Hour(), known.hour);
        EXPECT_EQ(back.Minute(), known.minute);
        EXPECT_EQ(back.Second(), known.second);
        EXPECT_EQ(back.Millisecond(), known.millisecond);
        EXPECT_EQ(back.DayOfWeek(), known.dayOfWeek);
        EXPECT_EQ(back.DayOfYear(), known.dayOfYear);
    }
}

// Walks every day of the calendar with a naive day counter and compares.
TEST(DateTimeTest, EveryDayOfTheCalendarMatchesANaiveCount) {
    const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const int monthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Days since 1 January of year 1, which is day 0. It runs on across months and years and is
    // never reset.
    int64_t dayNumber = 0;
    int failures = 0;
    // Stops after the year in which the fifth failure occurs, so that one broken rule does not
    // walk through all 9999 years.
    for (int year = 1; year <= 9999 && failures < 5; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int length = monthLength[month - 1] + (month == 2 && leap(year) ? 1 : 0);
            ASSERT_EQ(DateTime::DaysInMonth(year, month), length) << year << "-" << month;
            for (int day = 1; day <= length; ++day, ++dayNumber) {
                const DateTime fromTicks(dayNumber * kTicksPerDay);
                // Day 0 is a Monday and Monday has the value 1, hence `(dayNumber + 1) % 7`, which
                // gives 0 for Sunday.
                const bool ok = fromTicks.Year() == year && fromTicks.Month() == month && fromTicks.Day() == day &&
                                static_cast<int>(fromTicks.DayOfWeek()) == (dayNumber + 1) % 7 &&
                                DateTime(year, month, day).Ticks() == fromTicks.Ticks();
                // `failures` goes up only for a bad day, and only the first five are printed, even
                // when more follow in the same year.
                if (!ok && ++failures <= 5) ADD_FAILURE() << "day " << dayNumber << " should be " << year << "-"
                                                          << month << "-" << day << ", reads as " << fromTicks;
            }
        }
    }
    // 3,652,059 days in all, and the last valid tick is one short of the day after them. A walk
    // that stopped early fails here too.
    EXPECT_EQ(dayNumber * kTicksPerDay - 1, DateTime::kMaxTicks);
}

TEST(DateTimeTest, ConstructorRejectsFieldsOutOfRange) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row has one field just outside its range, given the others. Three of them depend on the
    // calendar: 31 April, 29 February 2025, and 29 February 1900, a century year that is not leap.
    const Case bad[] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0}, {2025, 2, 29, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0}, {2026, 1, 0, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000},
        {2026, 1, 1, -1, 0, 0, 0},
    };
    for (const auto& c : bad) {
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond), std::out_of_range)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second << "."
            << c.millisecond;
    }
    // 2000 divides by 400, so unlike 1900 it has a 29 February.
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_NO_THROW(DateTime(2024, 2, 29, 23, 59, 59, 999));
    // The constructor from ticks has limits of its own: 0 and kMaxTicks are the first and last
    // values it takes.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, AddingKeepsTheKindAndRoundsToTheNearestTick) {
    // One hour before the new year, so that small additions carry through day, month and year.
    const DateTime start(2025, 12, 31, 23, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(start.AddHours(1), DateTime(2026, 1, 1));
    // Checked on its own because the comparison above would pass with any kind.
    EXPECT_EQ(start.AddHours(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ(start.AddDays(-365), DateTime(2024, 12, 31, 23, 0, 0));  // 2024 is leap: 366 days long
    EXPECT_EQ(start.AddMinutes(90), DateTime(2026, 1, 1, 0, 30, 0));
    // 0.1 * 10^7 is not exact in binary; truncating would lose a tick.
    EXPECT_EQ(start.AddSeconds(0.1) - start, TimeSpan::FromTicks(1'000'000));
    // Rounding works the same way below zero; simply adding a half and truncating would be off for
    // negative amounts.
    EXPECT_EQ(start.AddSeconds(-0.1) - start, TimeSpan::FromTicks(-1'000'000));
    // A millisecond is 10,000 ticks, so 0.00005 ms is exactly half a tick and becomes 1.
    EXPECT_EQ(start.AddMilliseconds(0.00005) - start, TimeSpan::FromTicks(1));  // half a tick rounds away
    EXPECT_EQ(start.AddTicks(7).Ticks(), start.Ticks() + 7);
    EXPECT_EQ((start + TimeSpan::FromDays(1)).Kind(), DateTimeKind::Local);
    EXPECT_EQ(start - TimeSpan::FromHours(23), DateTime(2025, 12, 31));
}

TEST(DateTimeTest, LeavingTheCalendarThrows) {
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    // This is -1 tick, the smallest step that leaves the calendar at its start.
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-0.0000001), std::out_of_range);
    // Adding first and checking afterwards is not enough for amounts this large: with the maximum,
    // the sum itself would overflow.
    EXPECT_THROW(DateTime::MinValue().AddTicks(std::numeric_limits<int64_t>::min()), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(std::numeric_limits<int64_t>::max()), std::out_of_range);
    // The lowest int64 has no positive counterpart, so the subtraction cannot be done by negating
    // the span and adding it.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::FromTicks(std::numeric_limits<int64_t>::min()), std::out_of_range);
    // 1e300 days does not fit in an int64, and converting such a double is undefined, so the range
    // has to be checked while the value is still floating point.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), std::out_of_range);
    // NaN is neither below the lower limit nor above the upper one, so a check that only looks for
    // those two cases would let it through.
    EXPECT_THROW(DateTime::MinValue().AddDays(std::nan("")), std::out_of_range);
    // The whole span from first to last tick is allowed in a single step.
    EXPECT_NO_THROW(DateTime::MinValue().AddTicks(DateTime::kMaxTicks));
}

TEST(DateTimeTest, DateTimeOfDayAndDifferences) {
    const DateTime value(2026, 3, 8, 17, 45, 30, 250, DateTimeKind::Utc);
    EXPECT_EQ(value.Date(), DateTime(2026, 3, 8));
    // Cutting off the time keeps the kind.
    EXPECT_EQ(value.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.TimeOfDay(), TimeSpan::FromHours(17) + TimeSpan::FromMinutes(45) + TimeSpan::FromSeconds(30.25));
    EXPECT_EQ(DateTime::MaxValue().Date(), DateTime(9999, 12, 31));

    const TimeSpan span = DateTime(2026, 3, 1) - DateTime(2026, 2, 1);
    // Compared exactly: the span is a whole number of days, so no rounding comes in.
    EXPECT_EQ(span.TotalDays(), 28.0);
    EXPECT_EQ((DateTime(2026, 2, 1) - DateTime(2026, 3, 1)).TotalDays(), -28.0);
}

TEST(DateTimeTest, ComparisonsLookAtTicksOnly) {
    const DateTime utc(2026, 1, 1, DateTimeKind::Utc);
    const DateTime local(2026, 1, 1, DateTimeKind::Local);
    // Equal although nine hours or more may lie between them in real time; values of different
    // kinds have to be converted before a comparison says anything about instants.
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(local.AddTicks(1), utc);
    // SpecifyKind() changes the label and not the ticks, unlike the conversions in the next test.
    EXPECT_EQ(DateTime::SpecifyKind(local, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, ConvertsBetweenUtcAndLocalWithAnOffset) {
    const TimeSpan plusNine = TimeSpan::FromHours(9);
    // 20:00 plus nine hours is 05:00 the next day, so the conversion also has to carry into the
    // date.
    const DateTime utc(2026, 1, 1, 20, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime(plusNine);
    EXPECT_EQ(local, DateTime(2026, 1, 2, 5, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // A value that already has the target kind comes back unchanged, so converting twice does not
    // add the offset twice.
    EXPECT_EQ(local.ToLocalTime(plusNine), local);  // already local
    EXPECT_EQ(local.ToUniversalTime(plusNine), utc);
    EXPECT_EQ(local.ToUniversalTime(plusNine).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime(plusNine), utc);  // already UTC
    // Unspecified counts as UTC going local and as local going UTC.
    const DateTime plain(2026, 1, 1, 12, 0, 0);
    EXPECT_EQ(plain.ToLocalTime(plusNine), DateTime(2026, 1, 1, 21, 0, 0));
    // The same noon gives 21:00 one way and 03:00 the other, since the offset is added going local
    // and subtracted going to UTC.
    EXPECT_EQ(plain.ToUniversalTime(plusNine), DateTime(2026, 1, 1, 3, 0, 0));
    // Off the calendar's ends the conversion stops there.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(plusNine).Ticks(), DateTime::kMaxTicks);
    // Clamped to the first tick, where the Add methods would throw.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(plusNine).Ticks(), 0);
}

TEST(DateTimeTest, UnixMilliseconds) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'767'225'600'123), DateTime(2026, 1, 1, 0, 0, 0, 123));
    EXPECT_EQ(DateTime(2026, 1, 1, 0, 0, 0, 123).ToUnixMilliseconds(), 1'767'225'600'123);
    // 9,999 ticks are one short of a millisecond, so they are dropped.
    EXPECT_EQ(DateTime(2026, 1, 1).AddTicks(9'999).ToUnixMilliseconds(), 1'767'225'600'000);
    // Before 1970 a part of a millisecond still rounds down, towards the past.
    EXPECT_EQ(DateTime(1970, 1, 1).AddTicks(-1).ToUnixMilliseconds(), -1);
    // 719,162 days before 1970, at 86,400,000 ms each.
    EXPECT_EQ(DateTime::MinValue().ToUnixMilliseconds(), -62'135'596'800'000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-62'135'596'800'000), DateTime::MinValue());
    // The last whole millisecond of year 9999. One more, like one fewer than the first, is refused
    // below and not clamped.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(253'402'300'799'999), DateTime(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_THROW(DateTime::FromUnixMilliseconds(-62'135'596'800'001), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(253'402'300'800'000), std::out_of_range);
}

TEST(DateTimeTest, RoundTripStringWritesSevenDigitsAndTheKind) {
    const DateTime christmas(2026, 12, 25, 10, 0, 0);
    struct Case {
        DateTime value;
        TimeSpan offset;
        const char* text;
    };
    // The offset is written for local values only: the second row passes three hours, but its
    // value is unspecified and the text shows no zone. A local value with offset zero gets
    // "+00:00" and not "Z", so that its kind can be read back.
    const Case cases[] = {
        {DateTime::SpecifyKind(christmas, DateTimeKind::Utc), TimeSpan{}, "2026-12-25T10:00:00.0000000Z"},
        {christmas, TimeSpan::FromHours(3), "2026-12-25T10:00:00.0000000"},
        {DateTime::SpecifyKind(christmas, DateTimeKind::Local), TimeSpan::FromHours(2), "2026-12-25T10:00:00.0000000+02:00"},
        {DateTime::SpecifyKind(christmas, DateTimeKind::Local), -TimeSpan::FromMinutes(330), "2026-12-25T10:00:00.0000000-05:30"},
        {DateTime::SpecifyKind(christmas, DateTimeKind::Local), TimeSpan{}, "2026-12-25T10:00:00.0000000+00:00"},
        {DateTime::SpecifyKind(christmas, DateTimeKind::Local), TimeSpan::FromHours(14), "2026-12-25T10:00:00.0000000+14:00"},
        {DateTime(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).AddTicks(1234567), TimeSpan{}, "0001-01-01T00:00:00.1234567Z"},
        {DateTime::MaxValue(), TimeSpan{}, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToRoundTripString(c.offset), c.text);

    const DateTime local = DateTime::SpecifyKind(christmas, DateTimeKind::Local);
    // Offsets reach 14 hours either way. Exactly +14:00 is in the table above, and one minute more
    // is refused.
    EXPECT_THROW(local.ToRoundTripString(TimeSpan::FromMinutes(14 * 60 + 1)), std::out_of_range);
    EXPECT_THROW(local.ToRoundTripString(-TimeSpan::FromMinutes(14 * 60 + 1)), std::out_of_range);
}

TEST(DateTimeTest, RoundTripStringOfALocalValueTakesTheCurrentClocksOffset) {
    // Fixes the current offset at -210 minutes, which is the "-03:30" expected below.
    FakeWallClock::Install(FakeWallClock::DefaultStart(), TimeSpan::FromMinutes(-210));
    const DateTime local(2026, 12, 25, 10, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToRoundTripString(), "2026-12-25T10:00:00.0000000-03:30");
    EXPECT_EQ(DateTime(2026, 12, 25, 10, 0, 0, DateTimeKind::Utc).ToRoundTripString(), "2026-12-25T10:00:00.0000000Z");
    // The installed clock is shared by the whole process, so it must not outlast this test. The
    // checks above are EXPECTs, which let this line run even after one of them fails.
    WallClock::ResetCurrent();
}

TEST(DateTimeTest, ParseAcceptsTheRoundTripFormAndShortForms) {
    const int64_t christmas = DateTime(2026, 12, 25, 10, 0, 0).Ticks();
    struct Case {
        const char* text;
        int64_t ticks;
        DateTimeKind kind;
    };
    // Digits after the point are a decimal fraction of a second and not a count of ticks: ".5" is
    // 5,000,000 ticks and ".000001" is 10. "Z" gives UTC, any numeric offset gives local, even
    // "-00:00", and no zone gives unspecified.
    const Case cases[] = {
        {"2026-12-25T10:00:00.0000000Z", christmas, DateTimeKind::Utc},
        {"2026-12-25T10:00:00.1234567Z", christmas + 1'234'567, DateTimeKind::Utc},
        {"2026-12-25T10:00:00.5", christmas + 5'000'000, DateTimeKind::Unspecified},
        {"2026-12-25T10:00:00.000001", christmas + 10, DateTimeKind::Unspecified},
        {"2026-12-25T10:00:00Z", christmas, DateTimeKind::Utc},
        {"2026-12-25T10:00:00", christmas, DateTimeKind::Unspecified},
        {"2026-12-25T10:00", christmas, DateTimeKind::Unspecified},
        {"2026-12-25T10:00Z", christmas, DateTimeKind::Utc},
        {"2026-12-25", DateTime(2026, 12, 25).Ticks(), DateTimeKind::Unspecified},
        // An offset keeps the wall time as written.
        {"2026-12-25T10:00:00.0000000+02:00", christmas, DateTimeKind::Local},
        {"2026-12-25T10:00:00-05:30", christmas, DateTimeKind::Local},
        {"2026-12-25T10:00:00+14:00", christmas, DateTimeKind::Local},
        {"2026-12-25T10:00:00-00:00", christmas, DateTimeKind::Local},
        {"2024-02-29", DateTime(2024, 2, 29).Ticks(), DateTimeKind::Unspecified},
        {"0001-01-01T00:00:00.0000000Z", 0, DateTimeKind::Utc},
        {"9999-12-31T23:59:59.9999999", DateTime::kMaxTicks, DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::ParseRoundTrip(c.text);
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
}

TEST(DateTimeTest, ParseRejectsMalformedAndOutOfRangeText) {
    // The form is strict: fixed digit counts, a capital T and Z, and nothing before or after. A
    // date alone takes no zone, a fraction needs seconds before it and has one to seven digits,
    // and an offset needs its colon, minutes below 60 and a total of at most 14:00.
    const char* bad[] = {
        "",
        "2026",
        "2026-13-01",
        "2026-00-10",
        "2026-04-31",
        "2025-02-29",
        "1900-02-29",
        "0000-01-01",
        "2026-01-00",
        "2026-1-01",
        "26-01-01",
        "+2026-01-01",
        " 2026-01-01",
        "2026-01-01 ",
        "2026-01-01x",
        "2026-01-01Z",
        "2026-01-01T",
        "2026-01-01T10",
        "2026-01-01t10:00",
        "2026-01-01 10:00",
        "2026-01-01T24:00",
        "2026-01-01T23:60",
        "2026-01-01T23:59:60",
        "2026-01-01T10:00.5",
        "2026-01-01T10:00:00.",
        "2026-01-01T10:00:00.12345678",
        "2026-01-01T10:00:00,5",
        "2026-01-01T10:00:00z",
        "2026-01-01T10:00:00ZZ",
        "2026-01-01T10:00:00Z ",
        "2026-01-01T10:00:00+2:00",
        "2026-01-01T10:00:00+0200",
        "2026-01-01T10:00:00+02",
        "2026-01-01T10:00:00+02:60",
        "2026-01-01T10:00:00+14:01",
        "2026-01-01T10:00:00-15:00",
        "2026-01-01T10:00:00+02:00x",
        "2026-01-01T1a:00",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value()) << '"' << text << '"';
    // Views that end inside the text: nothing past their end may be read. The cut field sits
    // at the very end of a heap block, so a read beyond it is caught by the address sanitizer.
    const std::string cutText = "2026-01-01T10:00:0";
    // Copied into a vector because a std::string keeps a terminating NUL after its text, and a
    // read one past the end would land on that unnoticed.
    const std::vector<char> exact(cutText.begin(), cutText.end());
    EXPECT_FALSE(DateTime::ParseRoundTrip(std::string_view(exact.data(), exact.size())).has_value());
    // The view holds 19 of the 20 characters and so leaves out the "Z". A parser that looked past
    // the end would report UTC.
    const auto cut = DateTime::ParseRoundTrip(std::string_view("2026-01-01T10:00:00Z", 19));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, WrittenTextParsesBackToTheSameValue) {
    // Covers all three kinds, both ends of the range, a time before 1970, and fractions that need
    // all seven digits.
    const DateTime values[] = {
        DateTime::MinValue(),
        DateTime::MaxValue(),
        DateTime(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Utc).AddTicks(9'999),
        DateTime(2026, 6, 30, 12, 0, 0, DateTimeKind::Local).AddTicks(1),
        DateTime(1969, 12, 31, 23, 59, 59, DateTimeKind::Unspecified),
    };
    for (const auto& value : values) {
        // The -8 hours show up only in the local value's text. Parsing keeps the wall time as
        // written, so its ticks return unchanged and the offset itself is not kept.
        const std::string text = value.ToRoundTripString(TimeSpan::FromHours(-8));
        const auto parsed = DateTime::ParseRoundTrip(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->Ticks(), value.Ticks()) << text;
        EXPECT_EQ(parsed->Kind(), value.Kind()) << text;
    }
}

}  // namespace
}  // namespace gatehold::platform
