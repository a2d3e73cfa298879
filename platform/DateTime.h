#pragma once
// A point in time as the managed runtime's date type holds it: 100-ns ticks since
// 0001-01-01T00:00:00 on the proleptic Gregorian calendar (years 1 to 9999), plus a kind that
// says whether the ticks are UTC, local wall time or unspecified. Saved dates, timers and daily
// resets are kept in this form so that values written by the game read back tick for tick.
//
// Like the runtime, comparisons and differences look at the ticks only and ignore the kind,
// and building a value outside years 1..9999 throws std::out_of_range. Text from outside goes
// through ParseRoundTrip, which never throws.
#include "platform/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace gatehold::platform {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

const char* ToString(DateTimeKind kind);

class DateTime {
public:
    static constexpr int64_t kMinTicks = 0;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00

    // 0001-01-01T00:00:00, unspecified: the runtime's default date.
    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks, DateTimeKind::Unspecified, Unchecked{}); }

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);
    static bool IsValidDate(int year, int month, int day);

    // Milliseconds since 1970-01-01T00:00:00Z; the result is a UTC value.
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    // Reads the ticks as UTC whatever the kind (convert local values with ToUniversalTime
    // first); rounds down to the millisecond, also before 1970.
    int64_t ToUnixMilliseconds() const;

    // The same ticks with another kind.
    static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind, Unchecked{});
    }
    // Between UTC and local wall time at a given offset. As in the runtime, an unspecified
    // value counts as UTC when made local and as local when made UTC; a value already of the
    // wanted kind comes back unchanged. A result beyond either end of the calendar stops there.
    DateTime ToLocalTime(TimeSpan localOffset) const;
    DateTime ToUniversalTime(TimeSpan localOffset) const;

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    platform::DayOfWeek DayOfWeek() const;
    // Midnight at the start of the same day, same kind.
    constexpr DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_, Unchecked{}); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan{ticks_ % kTicksPerDay}; }

    // All keep the kind and throw std::out_of_range when the result leaves years 1..9999.
    // The double forms round to the nearest tick.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan{ticks_ - other.ticks_}; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // "yyyy-MM-ddTHH:mm:ss.fffffff" with "Z" for UTC, "+hh:mm"/"-hh:mm" for local and nothing
    // for unspecified. The offset written for a local value is `localOffset` (whole minutes);
    // the form without it takes the current wall clock's offset. Other kinds ignore it.
    std::string ToRoundTripString() const;
    std::string ToRoundTripString(TimeSpan localOffset) const;

    // The round-trip form with 0 to 7 fractional digits and an optional "Z" (UTC) or
    // "+hh:mm"/"-hh:mm" (local, kept as the wall time written) suffix, or the short forms
    // "yyyy-MM-dd", "yyyy-MM-ddTHH:mm" and "yyyy-MM-ddTHH:mm:ss". Nothing else: no spaces,
    // no lower-case separators, no fields out of range, no trailing text.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

private:
    struct Unchecked {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Unchecked) : ticks_(ticks), kind_(kind) {}
    void DateParts(int* year, int* month, int* day, int* dayOfYear) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The round-trip text with the kind spelled out, for test failures and logs.
std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace gatehold::platform
