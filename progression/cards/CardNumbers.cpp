/*
 * Turns a hero's numbers into label text. WithUnit is the entry for values with a unit: a digit
 * place in the unit sends it to Formatted, which rounds through Fixed, and otherwise Plain writes
 * the number and the unit follows. Nothing is stored between calls, so they can come in any order.
 */
#include "progression/cards/CardNumbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace gatehold {
namespace {

bool DigitPlace(char c) { return c == '0' || c == '#'; }

std::string Fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;  // std::round: halves away from zero
    if (rounded == 0) rounded = 0;                        // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

}  // namespace

std::string CardNumbers::Plain(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char text[64];
    // Past the float range the cast below would be undefined, so such values are written straight
    // from the double.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        std::snprintf(text, sizeof text, "%.9g", value);
        return text;
    }
    // Narrowing drops the noise of a widened float: 0.1f held as a double is 0.10000000149, yet it
    // ends as "0.1".
    const float f = static_cast<float>(value);
    if (f == 0) return "0";
    // The fewest decimals that read back as the same float: "20", "1.5", "0.125".
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(f));
        // For 0.125 the tries are "0", "0.1", "0.12" and "0.125"; only the last reads back equal.
        if (std::strtof(text, nullptr) == f) return text;
    }
    // Smaller than any figure of a card: the exponent form.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return text;
}

// Replaces the first run of digit places with the value and keeps the text on both sides. "0.0/s"
// has its run end at the slash with one decimal, so 2 gives "2.0/s". Commas inside the run are
// consumed but not written.
std::string CardNumbers::Formatted(double value, const std::string& format) {
    size_t first = 0;
    while (first < format.size() && !DigitPlace(format[first])) ++first;
    // Without a digit place the format comes back as it is and the value is not used.
    if (first == format.size()) return format;
    size_t last = first;
    int decimals = 0;
    bool afterPoint = false;
    for (; last < format.size(); ++last) {
        const char c = format[last];
        if (c == '.') {
            if (afterPoint) break;
            afterPoint = true;
        } else if (DigitPlace(c)) {
            if (afterPoint) ++decimals;
        } else if (c != ',') {
            break;
        }
    }
    // A percent sign anywhere scales the value, while the sign itself stays in the kept text: 0.25
    // with "0%" gives "25%".
    const bool percent = format.find('%') != std::string::npos;
    return format.substr(0, first) + Fixed(percent ? value * 100 : value, decimals) + format.substr(last);
}

std::string CardNumbers::WithUnit(double value, const std::string& unit) {
    for (char c : unit)
        if (DigitPlace(c)) return Formatted(value, unit);
    if (unit.empty()) return Plain(value);
    if (unit == "%") return Plain(value * 100) + "%";
    // isalpha is undefined for a negative char, hence the cast.
    const bool word = std::isalpha(static_cast<unsigned char>(unit[0])) && unit.size() > 1;
    return Plain(value) + (word ? " " : "") + unit;
}

}  // namespace gatehold
