/*
 * Turns fractional amounts of time into 64-bit counts of 100 ns ticks and formats such counts as
 * clock text. The conversions from milliseconds up to days differ only in the unit size they pass
 * to TicksFromUnits, which does the range checks and the rounding.
 */
#include "platform/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace gatehold::platform {

namespace detail {
int64_t TicksFromUnits(double value, int64_t ticksPerUnit) {
    if (!std::isfinite(value)) throw std::out_of_range("time value is not a finite number");
    // Whole units and the fraction are converted apart: a double near 10^18 ticks has no
    // precision left for the fraction, while whole units times an integer stay exact.
    const double whole = std::trunc(value);
    // The bound lies just under 2^63 (about 9.223e18), so the cast to int64_t below is defined.
    if (!(std::fabs(whole) < 9.2e18)) throw std::out_of_range("time value out of range");
    int64_t ticks = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(whole), ticksPerUnit, &ticks))
        throw std::out_of_range("time value out of range");
    // Truncation leaves the fraction with the sign of value: -1.5 s gives -10'000'000 and then
    // -5'000'000 ticks.
    const int64_t fraction = std::llround((value - whole) * static_cast<double>(ticksPerUnit));
    if (__builtin_add_overflow(ticks, fraction, &ticks)) throw std::out_of_range("time value out of range");
    return ticks;
}
}  // namespace detail

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan{detail::TicksFromUnits(milliseconds, kTicksPerMillisecond)};
}
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan{detail::TicksFromUnits(seconds, kTicksPerSecond)}; }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan{detail::TicksFromUnits(minutes, kTicksPerMinute)}; }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan{detail::TicksFromUnits(hours, kTicksPerHour)}; }
TimeSpan TimeSpan::FromDays(double days) { return TimeSpan{detail::TicksFromUnits(days, kTicksPerDay)}; }

std::string TimeSpan::ToString() const {
    // Unsigned, so that the most negative span has a magnitude too.
    const bool negative = ticks < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t days = magnitude / kTicksPerDay;
    // Whole units modulo the next larger one: 26 hours give 1 day and 2 hours, printed as
    // 1.02:00:00.
    const uint64_t hours = magnitude / kTicksPerHour % 24;
    const uint64_t minutes = magnitude / kTicksPerMinute % 60;
    const uint64_t seconds = magnitude / kTicksPerSecond % 60;
    const uint64_t fraction = magnitude % kTicksPerSecond;
    std::string text = negative ? "-" : "";
    if (days != 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    // Seven digits because a second has 10^7 ticks; the zero padding keeps place value, so 1 tick
    // prints as .0000001.
    if (fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) { return out << span.ToString(); }

}  // namespace gatehold::platform
