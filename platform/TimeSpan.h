#pragma once
// A length of time in ticks of 100 ns, the unit DateTime counts in. Durations built from
// doubles round to the nearest tick, so 0.1 s is exactly 1'000'000 ticks and not one short of
// it, which matters where timers compare durations for equality.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace gatehold::platform {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

struct TimeSpan {
    int64_t ticks = 0;

    static constexpr TimeSpan Zero() { return TimeSpan{}; }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan{ticks}; }
    // These throw std::out_of_range for NaN and for values that do not fit in 64-bit ticks.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }

    // The parts of the duration as a clock shows them; negative durations give negative parts.
    constexpr int64_t Days() const { return ticks / kTicksPerDay; }
    constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    // "[-][d.]hh:mm:ss[.fffffff]", the fraction only when there is one.
    std::string ToString() const;

    constexpr TimeSpan operator-() const { return TimeSpan{-ticks}; }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan{ticks + other.ticks}; }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan{ticks - other.ticks}; }
    constexpr TimeSpan& operator+=(TimeSpan other) { ticks += other.ticks; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan other) { ticks -= other.ticks; return *this; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

std::ostream& operator<<(std::ostream& out, TimeSpan span);

namespace detail {
// `value` units of `ticksPerUnit` ticks each, rounded to the nearest tick; throws
// std::out_of_range when the result is not finite or does not fit.
int64_t TicksFromUnits(double value, int64_t ticksPerUnit);
}  // namespace detail

}  // namespace gatehold::platform
