#include "app/NumberOption.h"

#include <limits>

namespace gatehold::app {

namespace {

// The digits of `text` as a magnitude with its sign; none unless the text is a '-' (when
// `signedAllowed`) followed by 1 to 20 decimal digits that fit in 64 bits.
std::optional<uint64_t> Magnitude(const std::string& text, bool signedAllowed, bool& negative) {
    negative = signedAllowed && !text.empty() && text.front() == '-';
    const size_t from = negative ? 1 : 0;
    if (text.size() == from || text.size() - from > 20) return std::nullopt;
    uint64_t value = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

std::optional<int64_t> ParseWholeNumber(const std::string& text, int64_t min, int64_t max) {
    bool negative = false;
    const auto magnitude = Magnitude(text, min < 0, negative);
    if (!magnitude) return std::nullopt;
    // -2^63 is the one magnitude that only fits negated.
    constexpr auto kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (*magnitude > kLimit + (negative ? 1 : 0)) return std::nullopt;
    const int64_t value = negative ? static_cast<int64_t>(0 - *magnitude) : static_cast<int64_t>(*magnitude);
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<uint64_t> ParseWholeNumber(const std::string& text, uint64_t min, uint64_t max) {
    bool negative = false;
    const auto value = Magnitude(text, false, negative);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

std::string WholeNumberProblem(const std::string& text, const std::string& min, const std::string& max) {
    return "expected a whole number from " + min + " to " + max + ", got \"" + text + "\"";
}

}  // namespace gatehold::app
