/*
 * Implements calendar dates as a count of ticks since 0001-01-01 plus a kind: UTC, local or
 * unspecified. Dates given in parts are checked and turned into ticks once; year, month and day
 * are worked out from the ticks again whenever they are asked for. Arithmetic goes through
 * AddTicks, which throws when a result leaves years 1 to 9999, whereas conversions between local
 * and universal time stop at the ends of that range. The text form is written by ToRoundTripString
 * and read back by ParseRoundTrip, which answers bad text with none instead of throwing.
 */
#include "platform/DateTime.h"

#include "platform/WallClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>

namespace gatehold::platform {
namespace {

// Cycle lengths include their leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kDaysPer100Years = 36'524;
constexpr int64_t kDaysPer4Years = 1'461;
constexpr int64_t kDaysPerYear = 365;
constexpr int64_t kMaxOffsetTicks = 14 * kTicksPerHour;

// Running totals: entry m - 1 is the number of days before month m, and entry m the number up to
// its end. For March of a common year these are 59 and 90, so March has 31 days.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Days from 0001-01-01 to the given valid date.
int64_t DaysFromDate(int year, int month, int day) {
    // The year's leap days are in the table, and those of earlier years come from y / 4 - y / 100
    // + y / 400. For 1970-01-01, y is 1969: 718685 + 492 - 19 + 4 = 719162 days.
    const auto& table = IsLeap(year) ? kDaysToMonth366 : kDaysToMonth365;
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

void CheckTicks(int64_t ticks) {
    if (ticks < DateTime::kMinTicks || ticks > DateTime::kMaxTicks)
        throw std::out_of_range(fmt::format("date ticks {} are outside years 1 to 9999", ticks));
}

// Throws on any part out of range, including a second of 60. The date must be checked before
// DaysFromDate, which uses the month as a table index.
int64_t TicksFromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!DateTime::IsValidDate(year, month, day))
        throw std::out_of_range(fmt::format("{:04}-{:02}-{:02} is not a date", year, month, day));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range(
            fmt::format("{:02}:{:02}:{:02}.{:03} is not a time of day", hour, minute, second, millisecond));
    return DaysFromDate(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
           second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

// Seconds of the offset are dropped before the limit is tested, so 14:00:30 passes and is written
// as +14:00.
std::string OffsetSuffix(TimeSpan offset) {
    const int64_t minutes = offset.ticks / kTicksPerMinute;
    if (minutes * kTicksPerMinute > kMaxOffsetTicks || minutes * kTicksPerMinute < -kMaxOffsetTicks)
        throw std::out_of_range(fmt::format("local offset {} is beyond 14 hours", offset.ToString()));
    // The sign is written separately because division keeps it in both results: -330 minutes would
    // give -5 and -30, where "-05:30" is wanted.
    const int64_t magnitude = minutes < 0 ? -minutes : minutes;
    return fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

// The date and time without any zone mark, which callers add. The remainder within the second is
// padded to seven digits, one per decimal place of a tick.
std::string WallTimeText(const DateTime& value) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", value.Year(), value.Month(), value.Day(),
                       value.Hour(), value.Minute(), value.Second(), value.Ticks() % kTicksPerSecond);
}

// Reads the strict fixed-width fields of the round-trip form.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++pos_;
        return true;
    }
    // Exactly `count` decimal digits.
    bool Digits(size_t count, int* value) {
        // The position never passes the end of the text, so this unsigned subtraction cannot wrap.
        // A failed read leaves the position where it was.
        if (text_.size() - pos_ < count) return false;
        int result = 0;
        for (size_t i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9') return false;
            result = result * 10 + (c - '0');
        }
        pos_ += count;
        *value = result;
        return true;
    }
    // One to `maximum` digits, as a fraction scaled to `maximum` digits.
    bool Fraction(size_t maximum, int64_t* value) {
        size_t count = 0;
        int64_t result = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // A digit too many is refused, not rounded away.
            if (++count > maximum) return false;
            result = result * 10 + (text_[pos_++] - '0');
        }
        if (count == 0) return false;
        // Fills in the missing places: with a maximum of 7, ".5" becomes 5000000 and ".0000005"
        // becomes 5.
        for (; count < maximum; ++count) result *= 10;
        *value = result;
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

const char* ToString(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Unspecified: return "unspecified";
        case DateTimeKind::Utc: return "utc";
        case DateTimeKind::Local: return "local";
    }
    return "unspecified";
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) { CheckTicks(ticks); }

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(TicksFromParts(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) { return year >= 1 && year <= 9999 && IsLeap(year); }

int DateTime::DaysInMonth(int year, int month) {
    // Zero days for an impossible year or month makes IsValidDate refuse every day in it, with no
    // check of its own.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const auto& table = IsLeap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) { return day >= 1 && day <= DaysInMonth(year, month); }

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    // The limits are worked out in milliseconds so that the input is tested before it is
    // multiplied into ticks, where a huge value would overflow.
    constexpr int64_t kMinMilliseconds = -kUnixEpochTicks / kTicksPerMillisecond;
    constexpr int64_t kMaxMilliseconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
    if (milliseconds < kMinMilliseconds || milliseconds > kMaxMilliseconds)
        throw std::out_of_range(fmt::format("{} ms since 1970 is outside years 1 to 9999", milliseconds));
    return DateTime(kUnixEpochTicks + milliseconds * kTicksPerMillisecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixMilliseconds() const {
    // Ticks are never negative, so dividing them first rounds down on both sides of 1970.
    return ticks_ / kTicksPerMillisecond - kUnixEpochTicks / kTicksPerMillisecond;
}

// An unspecified time is treated as UTC here, while ToUniversalTime treats it as local. A value
// already local is returned unchanged, whatever offset is passed.
DateTime DateTime::ToLocalTime(TimeSpan localOffset) const {
    if (kind_ == DateTimeKind::Local) return *this;
    // As the runtime does, a conversion that runs off the calendar stops at its end.
    const int64_t ticks = std::clamp(ticks_ + localOffset.ticks, kMinTicks, kMaxTicks);
    return DateTime(ticks, DateTimeKind::Local, Unchecked{});
}

DateTime DateTime::ToUniversalTime(TimeSpan localOffset) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const int64_t ticks = std::clamp(ticks_ - localOffset.ticks, kMinTicks, kMaxTicks);
    // The clamp has already put the ticks in range, so the unchecked constructor is enough.
    return DateTime(ticks, DateTimeKind::Utc, Unchecked{});
}

// Splits the ticks into calendar parts; a caller passes null for those it does not want.
void DateTime::DateParts(int* year, int* month, int* day, int* dayOfYear) const {
    // Whole 400-, 100-, 4- and 1-year cycles; the last year of a cycle is the one that can be
    // a day longer, which is why the 100- and 1-year counts stop at 3.
    int64_t n = ticks_ / kTicksPerDay;
    const int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // Without the cap, the last day of a 400-year cycle would land in a fifth century. For day
    // 146096, 146096 / 36524 is 4, capped to 3, leaving 36524; then y4 is 24, leaving 1460, and y1
    // is 4, capped to 3, leaving 365. That gives year 300 + 96 + 3 + 1 = 400, and 31 December.
    const int64_t y100 = std::min<int64_t>(n / kDaysPer100Years, 3);
    n -= y100 * kDaysPer100Years;
    const int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    const int64_t y1 = std::min<int64_t>(n / kDaysPerYear, 3);
    n -= y1 * kDaysPerYear;
    const int y = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const auto& table = IsLeap(y) ? kDaysToMonth366 : kDaysToMonth365;
    // The search ends by December at the latest, since n is below the table's last entry, the
    // length of the year.
    int m = 1;
    while (n >= table[m]) ++m;
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = static_cast<int>(n - table[m - 1] + 1);
    if (dayOfYear) *dayOfYear = static_cast<int>(n + 1);
}

int DateTime::Year() const {
    int value = 0;
    DateParts(&value, nullptr, nullptr, nullptr);
    return value;
}
int DateTime::Month() const {
    int value = 0;
    DateParts(nullptr, &value, nullptr, nullptr);
    return value;
}
int DateTime::Day() const {
    int value = 0;
    DateParts(nullptr, nullptr, &value, nullptr);
    return value;
}
int DateTime::DayOfYear() const {
    int value = 0;
    DateParts(nullptr, nullptr, nullptr, &value);
    return value;
}

// Day number 0 has to give 1 for Monday, hence the added day; Sunday is 0. For 1970-01-01, (719162
// + 1) % 7 is 4, a Thursday.
platform::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<platform::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

// The other Add methods and the subtraction of a span end here, so this one check covers them. The
// overflow test comes first because a wrapped sum could fall back inside the valid range. The kind
// is kept.
DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t result = 0;
    if (__builtin_add_overflow(ticks_, ticks, &result) || result < kMinTicks || result > kMaxTicks)
        throw std::out_of_range("date arithmetic leaves years 1 to 9999");
    return DateTime(result, kind_, Unchecked{});
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(detail::TicksFromUnits(milliseconds, kTicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(detail::TicksFromUnits(seconds, kTicksPerSecond)); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(detail::TicksFromUnits(minutes, kTicksPerMinute)); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(detail::TicksFromUnits(hours, kTicksPerHour)); }
DateTime DateTime::AddDays(double days) const { return AddTicks(detail::TicksFromUnits(days, kTicksPerDay)); }

DateTime DateTime::operator-(TimeSpan span) const {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (span.ticks == INT64_MIN) throw std::out_of_range("date arithmetic leaves years 1 to 9999");
    return AddTicks(-span.ticks);
}

std::string DateTime::ToRoundTripString() const {
    // The wall clock is asked for its offset only when the kind is local; the other kinds do not
    // use one.
    if (kind_ == DateTimeKind::Local) return ToRoundTripString(WallClock::Current()->LocalOffset());
    return ToRoundTripString(TimeSpan{});
}

std::string DateTime::ToRoundTripString(TimeSpan localOffset) const {
    switch (kind_) {
        case DateTimeKind::Utc: return WallTimeText(*this) + "Z";
        case DateTimeKind::Local: return WallTimeText(*this) + OffsetSuffix(localOffset);
        case DateTimeKind::Unspecified: break;
    }
    return WallTimeText(*this);
}

// Accepts a date alone, or a date with hours and minutes, then optional seconds, fraction and
// zone. "Z" gives UTC, a numeric offset gives local, and no mark gives unspecified.
std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    Reader in(text);
    int year = 0, month = 0, day = 0;
    if (!in.Digits(4, &year) || !in.Take('-') || !in.Digits(2, &month) || !in.Take('-') || !in.Digits(2, &day))
        return std::nullopt;
    // Must come before DaysFromDate, which would index its table out of bounds for a month such as
    // 13.
    if (!IsValidDate(year, month, day)) return std::nullopt;
    int64_t ticks = DaysFromDate(year, month, day) * kTicksPerDay;
    if (in.AtEnd()) return DateTime(ticks, DateTimeKind::Unspecified, Unchecked{});

    int hour = 0, minute = 0, second = 0;
    if (!in.Take('T') || !in.Digits(2, &hour) || !in.Take(':') || !in.Digits(2, &minute)) return std::nullopt;
    if (hour > 23 || minute > 59) return std::nullopt;
    int64_t fraction = 0;
    if (in.Take(':')) {
        if (!in.Digits(2, &second) || second > 59) return std::nullopt;
        // A fraction is looked for only after seconds, and a point with no digit behind it fails.
        if (in.Take('.') && !in.Fraction(7, &fraction)) return std::nullopt;
    }
    ticks += hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond + fraction;

    DateTimeKind kind = DateTimeKind::Unspecified;
    if (in.Take('Z')) {
        kind = DateTimeKind::Utc;
    } else if (in.Take('+') || in.Take('-')) {
        int offsetHours = 0, offsetMinutes = 0;
        if (!in.Digits(2, &offsetHours) || !in.Take(':') || !in.Digits(2, &offsetMinutes)) return std::nullopt;
        // The sign is not needed for this test, as the limit is 14 hours either way. The offset
        // decides the kind only; the ticks stay the wall time as written.
        if (offsetMinutes > 59 || offsetHours * kTicksPerHour + offsetMinutes * kTicksPerMinute > kMaxOffsetTicks)
            return std::nullopt;
        kind = DateTimeKind::Local;
    }
    // Anything left over, even a space, makes the whole text invalid.
    if (!in.AtEnd()) return std::nullopt;
    // Every field has been bounded by now, so the ticks cannot pass the last tick of year 9999.
    return DateTime(ticks, kind, Unchecked{});
}

// Names the kind in words instead of writing an offset, so printing a local time does not consult
// the wall clock. ParseRoundTrip does not accept the local and unspecified forms.
std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    out << WallTimeText(value);
    switch (value.Kind()) {
        case DateTimeKind::Utc: return out << 'Z';
        case DateTimeKind::Local: return out << " (local)";
        case DateTimeKind::Unspecified: break;
    }
    return out << " (unspecified)";
}

}  // namespace gatehold::platform
