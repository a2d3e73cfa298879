/*
 * Shortens whole numbers to a few leading digits plus a unit code. The numeric overloads turn
 * their value into decimal text and decide whether a fraction is wanted; the string overload then
 * works on characters alone, so length is limited by the code table and not by an integer type.
 * That table is static state filled on the first request, without a lock.
 */
#include "framework/util/NumberExt.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace gatehold {

const std::vector<std::string>& NumberExt::ExponentCodes() {
    if (!init) {
        exponentCodes = {"", "K", "M", "B", "T"};
        // Every maxCharDigit-letter code in order, the first letter varying slowest.
        size_t count = 1;
        for (int i = 0; i < maxCharDigit; ++i) count *= alphabe.size();
        // n is read as a base-26 number with the last letter as its lowest digit: n = 27 gives
        // "bb". The 676 pairs follow the five fixed codes, so "aa" has index 5.
        for (size_t n = 0; n < count; ++n) {
            std::string code(maxCharDigit, ' ');
            size_t rest = n;
            for (int pos = maxCharDigit - 1; pos >= 0; --pos) {
                code[static_cast<size_t>(pos)] = alphabe[rest % alphabe.size()];
                rest /= alphabe.size();
            }
            exponentCodes.push_back(std::move(code));
        }
        // Set last, so a build cut short by an exception starts over on the next call.
        init = true;
    }
    return exponentCodes;
}

std::string NumberExt::ToShortString(const std::string& str, int digit, int precision) {
    if (digit < 3) return str;
    const auto& codes = ExponentCodes();

    const size_t length = str.size();
    size_t groups = length / 3;
    size_t head = length - 3 * groups;
    // Moves whole groups back into the head while they fit. "123456" with digit 3 starts at head
    // 0, groups 2 and ends at head 3, groups 1, giving "123K".
    while (groups >= 1 && head + 3 <= static_cast<size_t>(digit)) {
        --groups;
        head += 3;
    }
    if (groups >= codes.size()) throw std::out_of_range("ToShortString: number too long for the unit codes");

    std::string result;
    result.reserve(head + head / 3 + static_cast<size_t>(precision > 0 ? precision + 1 : 0) + 2);
    // A leading minus sign counts as a character but never gets a separator after it.
    const size_t signs = (head > 0 && str[0] == '-') ? 1 : 0;
    result.append(str, 0, signs);
    for (size_t i = signs; i < head; ++i) {
        if (i > signs && (head - i) % 3 == 0) result.push_back(',');
        result.push_back(str[i]);
    }
    if (precision >= 1) {
        std::string fraction = str.substr(head, static_cast<size_t>(precision));
        // Text with too few digits left is padded: "12" with precision 2 becomes "12.00".
        fraction.resize(static_cast<size_t>(precision), '0');
        result.push_back('.');
        result += fraction;
    }
    result += codes[groups];
    return result;
}

std::string NumberExt::ToShortString(int32_t value, int digit) {
    return ToShortString(std::to_string(value), digit, 0);
}

std::string NumberExt::ToShortString(int64_t value, int digit, int precision) {
    return ToShortString(std::to_string(value), digit, value > 999 ? precision : 0);
}

std::string NumberExt::ToShortString(double value, int digit, int precision) {
    double rounded = std::round(value);
    if (rounded == 0) rounded = 0;  // no "-0" for small negative amounts
    return ToShortString(fmt::format("{:.0f}", rounded), digit, value >= 1000 ? precision : 0);
}

std::string NumberExt::ToShortString(float value, int digit, int precision) {
    return ToShortString(static_cast<double>(value), digit, precision);
}

double NumberExt::RandomValue(platform::Random& rng) {
    constexpr int32_t kBound = std::numeric_limits<int32_t>::max();
    const double a = rng.Range(0, kBound);
    const double b = rng.Range(0, kBound) % 100000000;
    // Results reach about 2.1e17, past 2^53, so the lowest digits of large ones are rounded.
    return a * 1e8 + b;
}

}  // namespace gatehold
