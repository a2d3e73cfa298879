/*
 * Holds the non-template helpers of the save reader and writer: building member paths, raising
 * format errors, converting dates and parsing integer map keys. The templates extend a path with
 * Child or Element as they descend, and the throw helpers put that path in front of the problem,
 * so an error names the value that caused it. Nothing here keeps state between calls.
 */
#include "framework/data/SaveSerializer.h"

#include <charconv>
#include <system_error>

#include "platform/WallClock.h"

namespace gatehold {

namespace {

std::string Message(const std::string& path, const std::string& problem) {
    return path.empty() ? problem : path + ": " + problem;
}

// Values from a damaged file can be any length; an error message needs only the start.
std::string Excerpt(const SaveValue& value) {
    constexpr size_t kLimit = 40;
    std::string text = platform::SaveJson::Write(value);
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return text;
}

// The offset written after a local time's wall clock ("+07:00", "-03:30").
platform::TimeSpan WrittenOffset(std::string_view text) {
    // Needs text that ParseRoundTrip has accepted as a local time, so that the last six characters
    // are sign, hours, colon and minutes: "-03:30" gives minus three and a half hours.
    const std::string_view suffix = text.substr(text.size() - 6);
    const int hours = (suffix[1] - '0') * 10 + (suffix[2] - '0');
    const int minutes = (suffix[4] - '0') * 10 + (suffix[5] - '0');
    const int64_t ticks = hours * platform::kTicksPerHour + minutes * platform::kTicksPerMinute;
    return platform::TimeSpan{suffix[0] == '-' ? -ticks : ticks};
}

}  // namespace

// The base is initialised before path_, so Message reads path before it is moved from.
SaveFormatError::SaveFormatError(std::string path, const std::string& problem)
    : std::runtime_error(Message(path, problem)), path_(std::move(path)) {}

namespace save_detail {

std::string Child(const std::string& path, std::string_view member) {
    if (path.empty()) return std::string(member);
    std::string out;
    out.reserve(path.size() + 1 + member.size());
    out.append(path).append(1, '.').append(member);
    return out;
}

std::string Element(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

void ThrowWrongKind(const std::string& path, const char* expected, const SaveValue& found) {
    std::string problem = std::string("expected ") + expected + ", found " + platform::SaveJson::ToString(found.GetKind());
    if (!found.IsArray() && !found.IsObject() && !found.IsNull()) problem += " " + Excerpt(found);
    throw SaveFormatError(path, problem);
}

void ThrowOutOfRange(const std::string& path, const SaveValue& found, const std::string& range) {
    throw SaveFormatError(path, Excerpt(found) + " is out of range (" + range + ")");
}

SaveValue WriteDate(const platform::DateTime& date) { return SaveValue(date.ToRoundTripString()); }

void ReadDate(const SaveValue& j, platform::DateTime& out, const std::string& path) {
    if (!j.IsString()) ThrowWrongKind(path, "a date", j);
    const std::string& text = j.GetString();
    auto parsed = platform::DateTime::ParseRoundTrip(text);
    if (!parsed) throw SaveFormatError(path, "not a date in the round-trip form: " + Excerpt(j));
    // A time written as 10:00 at +07:00 and read on a device at +09:00 is shifted by two hours and
    // becomes 12:00.
    if (parsed->Kind() == platform::DateTimeKind::Local) {
        // The suffix says which offset the wall time was written at. Moving it to today's offset
        // keeps the same instant when the device changed zone (or daylight saving) in between.
        const platform::TimeSpan shift = platform::WallClock::Current()->LocalOffset() - WrittenOffset(text);
        // The shift can push a time near either end of the calendar out of range; that becomes a
        // format error carrying the path.
        try {
            parsed = parsed->Add(shift);
        } catch (const std::out_of_range&) {
            throw SaveFormatError(path, "the date leaves years 1 to 9999 at the local offset: " + Excerpt(j));
        }
    }
    out = *parsed;
}

// The whole text must be a number: "12x", " 5" and "+5" fail, as from_chars takes neither leading
// spaces nor a plus sign. For an 8-bit signed key max is 127, so "200" is refused.
bool ParseIntegerKey(std::string_view text, int64_t min, uint64_t max, int64_t& asSigned, uint64_t& asUnsigned) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.empty()) return false;
    // Only asSigned is set here; with an unsigned key min is 0, so "-5" is refused.
    if (text[0] == '-') {
        auto r = std::from_chars(first, last, asSigned);
        return r.ec == std::errc() && r.ptr == last && asSigned >= min;
    }
    auto r = std::from_chars(first, last, asUnsigned);
    if (r.ec != std::errc() || r.ptr != last || asUnsigned > max) return false;
    asSigned = static_cast<int64_t>(asUnsigned);  // only used for signed keys, where max fits
    return true;
}

}  // namespace save_detail

}  // namespace gatehold
